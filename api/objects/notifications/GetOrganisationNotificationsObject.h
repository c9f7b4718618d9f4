#pragma once

#include "api/RequestObject.h"

// Body of a request for the notification bands of one site: {"OrganisationID": n}.
class GetOrganisationNotificationsObject : public OrganisationIdObject
{
    Q_OBJECT
public:
    using OrganisationIdObject::OrganisationIdObject;
};
