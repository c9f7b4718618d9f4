/*
 * Units-of-measurement list: ListWorker gets the endpoint and UnitsOfMeasurementTable's layout,
 * and AllUnitsReady carries the result.
 */
#include "api/workers/devices/GetUnitsOfMeasurementsWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetUnitsOfMeasurementsWorker::GetUnitsOfMeasurementsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetUnitsOfMeasurements"), UnitsOfMeasurementTable::layout())
{
    reportTo(&GetUnitsOfMeasurementsWorker::AllUnitsReady);
}
