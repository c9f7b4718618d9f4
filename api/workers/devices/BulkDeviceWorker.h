#pragma once

#include "api/WorkerForms.h"

// Moves several devices to one site ("/BulkDevice"); the body comes from BulkDeviceObject.
class BulkDeviceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit BulkDeviceWorker(QObject* parent = nullptr);

signals:
    void DeviceUpdates(bool Status, QString message);
};
