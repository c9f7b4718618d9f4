/*
 * Site device list read by SiteDevicesTable's layout; the result goes out through
 * AllDevicesInOrgReady, the details worker's signal name too.
 */
#include "api/workers/devices/GetDevicesInOrganisationWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetDevicesInOrganisationWorker::GetDevicesInOrganisationWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDevicesInOrganisation"), SiteDevicesTable::layout())
{
    reportTo(&GetDevicesInOrganisationWorker::AllDevicesInOrgReady);
}
