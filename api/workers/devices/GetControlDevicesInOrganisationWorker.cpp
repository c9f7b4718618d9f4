#include "api/workers/devices/GetControlDevicesInOrganisationWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

// Reads "/GetControlDevicesInOrganisation" into the ControlDevicesTable layout through ListWorker
// and reports the table through AllControlDevicesInOrgReady.
GetControlDevicesInOrganisationWorker::GetControlDevicesInOrganisationWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlDevicesInOrganisation"), ControlDevicesTable::layout())
{
    reportTo(&GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady);
}
