#pragma once

#include "api/WorkerForms.h"

// Swaps one device for another ("/SwapDevicesController/SwapDevices"); the body comes from
// SwapDeviceObject. While a band (code 7) or a report (code 8) still holds the old device the server
// names it instead.
class SwapDeviceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit SwapDeviceWorker(QObject* parent = nullptr);

signals:
    void DeviceSwapped(bool status, QString msg);
    void DeviceInNotification(int notificationBandID, QString message);
    void DeviceInServiceGroup(int serviceGroupID, QString msg);

protected:
    bool handleResult(const ResultRecord& result) override;
};
