#include "api/workers/devices/GetDevicesDetailsInOrganisationWorker.h"

const QList<TableColumn>& SiteDeviceDetailsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
    };
    return layout;
}

GetDevicesDetailsInOrganisationWorker::GetDevicesDetailsInOrganisationWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void GetDevicesDetailsInOrganisationWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDeviceDetailsInOrganisation"));
}

void GetDevicesDetailsInOrganisationWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(SiteDeviceDetailsTable::columns());
    emit AllDevicesInOrgReady(ok, table);
}
