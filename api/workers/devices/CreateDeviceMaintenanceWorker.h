#pragma once

#include "api/WorkerForms.h"

// Creates one maintenance schedule; the body comes from CreateDeviceMaintenanceObject. Code 3 has no text.
class CreateDeviceMaintenanceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit CreateDeviceMaintenanceWorker(QObject* parent = nullptr);

signals:
    void DeviceMaintenanceCreated(bool Status, QString message);
};
