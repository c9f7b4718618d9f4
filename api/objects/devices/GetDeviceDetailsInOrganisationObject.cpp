/*
 * The constructor passes only the parent on, and toJson writes the stored OrganisationID through
 * indentedJson as the only key.
 */
#include "api/objects/devices/GetDeviceDetailsInOrganisationObject.h"

#include "api/RequestObject.h"

GetDeviceDetailsInOrganisationObject::GetDeviceDetailsInOrganisationObject(QObject* parent)
    : QObject(parent)
{
}

QString GetDeviceDetailsInOrganisationObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("OrganisationID"), OrganisationID}});
}
