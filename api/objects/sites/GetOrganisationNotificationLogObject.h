#pragma once

#include "api/RequestObject.h"

// Body of a request for one site's notification log: {"OrganisationID": n}.
class GetOrganisationNotificationLogObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
