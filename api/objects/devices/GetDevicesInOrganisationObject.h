#pragma once

#include "api/RequestObject.h"

// Body of the requests for the devices, control devices or gateways of one site: {"OrganisationID": n}.
class GetDevicesInOrganisationObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
