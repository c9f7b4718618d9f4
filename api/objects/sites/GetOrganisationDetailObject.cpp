/*
 * Writes the detail request body for one site or parent, using the OrganisationID key constant
 * shared through stORG_OBJECT.h.
 */
#include "api/objects/sites/GetOrganisationDetailObject.h"

#include "api/RequestObject.h"
#include "api/objects/sites/stORG_OBJECT.h"

GetOrganisationDetailObject::GetOrganisationDetailObject(QObject* parent)
    : QObject(parent)
{
}

QString GetOrganisationDetailObject::toJson() const
{
    return indentedJson(QJsonObject{{OrgJsonKeys::OrganisationID, OrganisationID}});
}
