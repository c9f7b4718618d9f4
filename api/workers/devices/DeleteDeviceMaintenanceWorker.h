#pragma once

#include "api/WorkerForms.h"

// Deletes one maintenance schedule; the body comes from DeleteDeviceMaintenanceObject.
class DeleteDeviceMaintenanceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteDeviceMaintenanceWorker(QObject* parent = nullptr);

signals:
    void DeviceMaintenanceDeleted(bool Status, QString message);
};
