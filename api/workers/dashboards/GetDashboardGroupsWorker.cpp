/*
 * Binds the dashboard-group list to /GetDashboardGroups and DashboardGroupsTable, and moves the
 * caller's jwt into ListWorker.
 */
#include "api/workers/dashboards/GetDashboardGroupsWorker.h"

#include "api/workers/dashboards/DashboardTables.h"

GetDashboardGroupsWorker::GetDashboardGroupsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetDashboardGroups"), DashboardGroupsTable::layout(),
                 std::move(jwt))
{
    reportTo(&GetDashboardGroupsWorker::AllDashboardGroupsReady);
}
