#pragma once

#include "api/WorkerForms.h"

// The maintenance frequencies a schedule can have (MaintenanceFrequenciesTable).
class GetDeviceMaintenanceFrequencyWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceMaintenanceFrequencyWorker(QObject* parent = nullptr);

signals:
    void MaintenanceFrequenciesReady(bool status, TableData data);
};
