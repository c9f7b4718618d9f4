/*
 * Deletes one report attachment through ChangeWorker; the path is "/DeleteAttachment" while the
 * texts speak of a service, and results go out through ServiceDeleted.
 */
#include "api/workers/services/DeleteServiceWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    // Built once on first use; only code 0 succeeds.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Service deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the service.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The service does not exist.")},
    };
    return codes;
}

} // namespace

DeleteServiceWorker::DeleteServiceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteAttachment"), deleteCodes())
{
    reportTo(&DeleteServiceWorker::ServiceDeleted);
}
