#pragma once

#include "api/ManagementAPIWorker.h"

// Sets the battery capacity of one Kelvaron device ("/KelvaronController/SetBatCapacitySetting"); the
// body comes from UpdateKelvaronBatteryCapacityObject. Only the outcome is passed on, never the message.
class UpdateKelvaronBatteryCapWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit UpdateKelvaronBatteryCapWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void BatteryCapacityReady(bool status);
};
