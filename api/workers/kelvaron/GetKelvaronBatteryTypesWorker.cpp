/*
 * Battery-type list: ListWorker gets the controller endpoint and layout, and AllBatteryTypesReady
 * carries the result.
 */
#include "api/workers/kelvaron/GetKelvaronBatteryTypesWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

GetKelvaronBatteryTypesWorker::GetKelvaronBatteryTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetBatteryTypes"), BatteryTypesTable::layout())
{
    reportTo(&GetKelvaronBatteryTypesWorker::AllBatteryTypesReady);
}
