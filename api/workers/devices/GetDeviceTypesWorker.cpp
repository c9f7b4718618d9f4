/*
 * Device-type list: ListWorker is given the endpoint and table layout, and reportTo the signal
 * that carries the result.
 */
#include "api/workers/devices/GetDeviceTypesWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetDeviceTypesWorker::GetDeviceTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceTypes"), DeviceTypesTable::layout())
{
    reportTo(&GetDeviceTypesWorker::AllDeviceTypesReady);
}
