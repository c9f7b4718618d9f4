/*
 * Software-version list: ListWorker gets the endpoint and SoftwareVersionsTable's layout, and
 * AllSoftwareVerReady carries the result.
 */
#include "api/workers/devices/GetSoftwareVersionsWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetSoftwareVersionsWorker::GetSoftwareVersionsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetSoftwareVersions"), SoftwareVersionsTable::layout())
{
    reportTo(&GetSoftwareVersionsWorker::AllSoftwareVerReady);
}
