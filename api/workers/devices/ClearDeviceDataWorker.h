#pragma once

#include "api/WorkerForms.h"

// Clears all stored data of a device; the body comes from ClearDeviceDataObject.
class ClearDeviceDataWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit ClearDeviceDataWorker(QObject* parent = nullptr);

signals:
    void DeviceDataCleared(bool Status, QString message);
};
