#include "api/workers/devices/GetControlGatewaysInOrganisationWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

// Reads "/GetControlGatewaysInOrganisation" into the ControlGatewaysTable layout through
// ListWorker and reports the table through AllControlGatewaysInOrgReady.
GetControlGatewaysInOrganisationWorker::GetControlGatewaysInOrganisationWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlGatewaysInOrganisation"), ControlGatewaysTable::layout())
{
    reportTo(&GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady);
}
