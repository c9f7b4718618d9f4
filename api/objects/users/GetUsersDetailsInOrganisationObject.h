#pragma once

#include "api/RequestObject.h"

// Body of a request for the users of one site: {"OrganisationID": n}.
class GetUsersDetailsInOrganisationObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
