/*
 * Writes the notification log request body: a JSON object holding only the organisation id, under
 * the shared OrgJsonKeys key.
 */
#include "api/objects/sites/GetOrganisationNotificationLogObject.h"

#include "api/RequestObject.h"
#include "api/objects/sites/stORG_OBJECT.h"

GetOrganisationNotificationLogObject::GetOrganisationNotificationLogObject(QObject* parent)
    : QObject(parent)
{
}

QString GetOrganisationNotificationLogObject::toJson() const
{
    return indentedJson(QJsonObject{{OrgJsonKeys::OrganisationID, OrganisationID}});
}
