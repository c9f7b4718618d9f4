/*
 * Occupancy-level list: ListWorker gets the controller endpoint and OccupancyLevelsTable's layout,
 * and AllOccupancyLevelsReady carries the result.
 */
#include "api/workers/kelvaron/GetKelvaronOccupancyLevelsWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

GetKelvaronOccupancyLevelsWorker::GetKelvaronOccupancyLevelsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetOccupancyLevels"),
                 OccupancyLevelsTable::layout())
{
    reportTo(&GetKelvaronOccupancyLevelsWorker::AllOccupancyLevelsReady);
}
