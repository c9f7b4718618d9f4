#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace KelvaronTable {
enum Column { DeviceUID, SerialNumber, FriendlyName, Site, Type, BatteryType, BatteryQTY, OccupancyLevel, ControlEnabled, ActiveSubscription, SetupComplete, IsEnabled };
const QList<TableColumn>& columns();
} // namespace KelvaronTable

// The list of Kelvaron devices (KelvaronTable).
class GetKelvaronWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetKelvaronWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllKelvaronReady(bool status, TableData data);

private:
    QString jwt;
};
