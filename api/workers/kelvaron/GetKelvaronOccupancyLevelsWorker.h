/*
 * Declares the occupancy-level list worker, which adds only its constructor and a single result
 * signal.
 */
#pragma once

#include "api/WorkerForms.h"

// The occupancy levels (OccupancyLevelsTable).
class GetKelvaronOccupancyLevelsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronOccupancyLevelsWorker(QObject* parent = nullptr);

signals:
    void AllOccupancyLevelsReady(bool status, TableData data);
};
