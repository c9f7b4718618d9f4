/*
 * Sets up the delete worker with its path and the five result codes the server may return. The
 * codes are built once, on first use.
 */
#include "api/workers/dashboards/DeleteDashboardGroupWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    // Here code 4 means the group does not exist, while the create and edit tables use code 10 for
    // that. Codes are read per path and are not shared between tables.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Dashboard group(s) deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the dashboard group.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The main group of an organisation cannot be deleted.")},
        {4, false, QStringLiteral("The dashboard group does not exist.")},
    };
    return codes;
}

} // namespace

DeleteDashboardGroupWorker::DeleteDashboardGroupWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteDashboardGroup"), deleteCodes())
{
    reportTo(&DeleteDashboardGroupWorker::DashboardGroupDeleted);
}
