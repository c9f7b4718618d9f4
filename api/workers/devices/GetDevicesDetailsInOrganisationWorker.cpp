/*
 * Site device details list: the endpoint and SiteDeviceDetailsTable's layout go to ListWorker, and
 * results leave through AllDevicesInOrgReady.
 */
#include "api/workers/devices/GetDevicesDetailsInOrganisationWorker.h"

#include "api/workers/devices/DeviceTables.h"

GetDevicesDetailsInOrganisationWorker::GetDevicesDetailsInOrganisationWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceDetailsInOrganisation"), SiteDeviceDetailsTable::layout())
{
    reportTo(&GetDevicesDetailsInOrganisationWorker::AllDevicesInOrgReady);
}
