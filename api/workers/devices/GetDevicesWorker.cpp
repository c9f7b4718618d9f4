#include "api/workers/devices/GetDevicesWorker.h"

const QList<TableColumn>& DevicesTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("UID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("DeviceType"), CellKind::Text},
        {QStringLiteral("ConfigNumber"), CellKind::Text},
        {QStringLiteral("HardwareVersion"), CellKind::Text},
        {QStringLiteral("SoftwareVersion"), CellKind::Text},
        {QStringLiteral("NextPostingTime"), CellKind::Text},
        {QStringLiteral("PostingTimeCountdown"), CellKind::Text},
    };
    return layout;
}

GetDevicesWorker::GetDevicesWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetDevicesWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDevices"), jwt);
}

void GetDevicesWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(DevicesTable::columns());
    emit AllDevicesReady(ok, table);
}
