#pragma once

#include "api/WorkerForms.h"

// Clears every maintenance schedule of a device; the body is a DeleteDeviceObject's.
class ClearDeviceMaintenanceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit ClearDeviceMaintenanceWorker(QObject* parent = nullptr);

signals:
    void DeviceMaintenanceCleared(bool Status, QString message);
};
