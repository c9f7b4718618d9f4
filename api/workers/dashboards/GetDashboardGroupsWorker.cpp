#include "api/workers/dashboards/GetDashboardGroupsWorker.h"

const QList<TableColumn>& DashboardGroupsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("DashboardGroupID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("ContactPerson"), CellKind::Text},
        {QStringLiteral("TotalDevices"), CellKind::Integer},
        {QStringLiteral("TotalUsers"), CellKind::Integer},
        {QStringLiteral("IsMain"), CellKind::Boolean},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetDashboardGroupsWorker::GetDashboardGroupsWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetDashboardGroupsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDashboardGroups"), jwt);
}

void GetDashboardGroupsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(DashboardGroupsTable::columns());
    emit AllDashboardGroupsReady(ok, table);
}
