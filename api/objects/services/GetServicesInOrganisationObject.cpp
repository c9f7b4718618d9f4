/*
 * Writes the request body that names one organisation by id: a JSON object with the single
 * OrganisationID key, rendered through indentedJson.
 */
#include "api/objects/services/GetServicesInOrganisationObject.h"

#include "api/RequestObject.h"

GetServicesInOrganisationObject::GetServicesInOrganisationObject(QObject* parent)
    : QObject(parent)
{
}

QString GetServicesInOrganisationObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("OrganisationID"), OrganisationID}});
}
