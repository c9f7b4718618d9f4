#pragma once

#include "api/WorkerForms.h"

// The inverter devices that can be set up as Kelvaron devices (SetupDevicesTable).
class GetKelvaronDetailsSetupWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronDetailsSetupWorker(QObject* parent = nullptr);

signals:
    void DetailsSetupReady(bool status, TableData data);
};
