#pragma once

#include "api/WorkerForms.h"

// A device's maintenance schedules (DeviceMaintenanceTable); the body comes from GetDeviceMaintenanceObject.
class GetDeviceMaintenanceWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceMaintenanceWorker(QObject* parent = nullptr);

signals:
    void DeviceMaintenanceReady(bool status, TableData data);
};
