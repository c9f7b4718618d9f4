/*
 * Serialises the site id into the request body for that site's notification bands.
 */
#include "api/objects/notifications/GetOrganisationNotificationsObject.h"

#include "api/RequestObject.h"

GetOrganisationNotificationsObject::GetOrganisationNotificationsObject(QObject* parent)
    : QObject(parent)
{
}

QString GetOrganisationNotificationsObject::toJson() const
{
    // The id goes out as a JSON number.
    return indentedJson(QJsonObject{{QStringLiteral("OrganisationID"), OrganisationID}});
}
