#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace DevicesTable {
enum Column { UID, SerialNumber, Name, Site, DeviceType, ConfigNumber, HardwareVersion, SoftwareVersion, NextPostingTime, PostingTimeCountdown };
const QList<TableColumn>& columns();
} // namespace DevicesTable

// The device list of the signed-in user (DevicesTable).
class GetDevicesWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetDevicesWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllDevicesReady(bool status, TableData data);

private:
    QString jwt;
};
