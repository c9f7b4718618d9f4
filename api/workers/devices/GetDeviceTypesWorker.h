#pragma once

#include "api/WorkerForms.h"

// Every device type (DeviceTypesTable); a GET without a body.
class GetDeviceTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceTypesWorker(QObject* parent = nullptr);

signals:
    void AllDeviceTypesReady(bool status, TableData data);
};
