#pragma once

#include "api/RequestObject.h"

// Body of a request for one site's or parent's detail: {"OrganisationID": n}.
class GetOrganisationDetailObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
