#include "api/workers/kelvaron/GetKelvaronWorker.h"

const QList<TableColumn>& KelvaronTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("DeviceUID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("FriendlyName"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Type"), CellKind::Text},
        {QStringLiteral("BatteryType"), CellKind::Text},
        {QStringLiteral("BatteryQTY"), CellKind::Integer32},
        {QStringLiteral("OccupancyLevel"), CellKind::Text},
        {QStringLiteral("ControlEnabled"), CellKind::Boolean},
        {QStringLiteral("ActiveSubscription"), CellKind::Boolean},
        {QStringLiteral("SetupComplete"), CellKind::Boolean},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetKelvaronWorker::GetKelvaronWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetKelvaronWorker::SendRequest()
{
    sendTo(QStringLiteral("/KelvaronController/GetKelvaronDevices"), jwt);
}

void GetKelvaronWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(KelvaronTable::columns());
    emit AllKelvaronReady(ok, table);
}
