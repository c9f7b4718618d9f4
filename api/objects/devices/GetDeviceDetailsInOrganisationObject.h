#pragma once

#include "api/RequestObject.h"

// Body of a request for the devices of one site with their serial numbers: {"OrganisationID": n}.
class GetDeviceDetailsInOrganisationObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
