/*
 * Hardware-version list: ListWorker gets the endpoint and HardwareVersionsTable's layout, and
 * AllHardwareVerReady carries the result.
 */
#include "api/workers/devices/GetHardwareVersionsWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetHardwareVersionsWorker::GetHardwareVersionsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetHardwareVersions"), HardwareVersionsTable::layout())
{
    reportTo(&GetHardwareVersionsWorker::AllHardwareVerReady);
}
