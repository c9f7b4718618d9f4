#pragma once

#include "api/RequestObject.h"

// Body of a request for the reports of one site or parent: {"OrganisationID": n}.
class GetServicesInOrganisationObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
