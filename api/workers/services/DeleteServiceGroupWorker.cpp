/*
 * Deletes a report through ChangeWorker: it posts to "/DeleteReport" with four result codes and
 * reports through ServiceGroupDeleted.
 */
#include "api/workers/services/DeleteServiceGroupWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    // Built once on first use; only code 0 succeeds, and code 3 answers a report that does not
    // exist.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Report(s) deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the report.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The report does not exist.")},
    };
    return codes;
}

} // namespace

DeleteServiceGroupWorker::DeleteServiceGroupWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteReport"), deleteCodes())
{
    reportTo(&DeleteServiceGroupWorker::ServiceGroupDeleted);
}
