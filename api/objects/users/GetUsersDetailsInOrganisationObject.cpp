/*
 * Writes the request body that asks for the users of one site: a JSON object holding only the
 * organisation id.
 */
#include "api/objects/users/GetUsersDetailsInOrganisationObject.h"

#include "api/RequestObject.h"

GetUsersDetailsInOrganisationObject::GetUsersDetailsInOrganisationObject(QObject* parent)
    : QObject(parent)
{
}

QString GetUsersDetailsInOrganisationObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("OrganisationID"), OrganisationID}});
}
