/*
 * Writes a body that names one organisation by its integer id, for the users-in-organisation
 * request.
 */
#include "api/objects/users/GetUsersInOrganisationObject.h"

#include "api/RequestObject.h"

GetUsersInOrganisationObject::GetUsersInOrganisationObject(QObject* parent)
    : QObject(parent)
{
}

QString GetUsersInOrganisationObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("OrganisationID"), OrganisationID}});
}
