/*
 * Declares the battery-type list worker, which adds only its constructor and one result signal.
 */
#pragma once

#include "api/WorkerForms.h"

// The battery types (BatteryTypesTable).
class GetKelvaronBatteryTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronBatteryTypesWorker(QObject* parent = nullptr);

signals:
    void AllBatteryTypesReady(bool status, TableData data);
};
