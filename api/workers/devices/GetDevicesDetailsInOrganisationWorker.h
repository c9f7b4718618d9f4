#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace SiteDeviceDetailsTable {
enum Column { DeviceID, SerialNumber, Name };
const QList<TableColumn>& columns();
} // namespace SiteDeviceDetailsTable

// The devices of one site with their serial numbers (SiteDeviceDetailsTable); the body comes from
// GetDeviceDetailsInOrganisationObject.
class GetDevicesDetailsInOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetDevicesDetailsInOrganisationWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllDevicesInOrgReady(bool status, TableData data);
};
