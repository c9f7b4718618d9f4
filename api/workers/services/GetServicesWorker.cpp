#include "api/workers/services/GetServicesWorker.h"

const QList<TableColumn>& ServicesTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("ServiceGroupID"), CellKind::Integer},
        {QStringLiteral("GroupName"), CellKind::Text},
        {QStringLiteral("RunType"), CellKind::Text},
        {QStringLiteral("HourOfDayToRun"), CellKind::Text},
        {QStringLiteral("LastRunTime"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site/Parent")},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetServicesWorker::GetServicesWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetServicesWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetReports"), jwt);
}

void GetServicesWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(ServicesTable::columns());
    emit AllServicesReady(ok, table);
}
