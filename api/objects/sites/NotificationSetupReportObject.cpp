/*
 * Holds an organisation id and a recipient e-mail for the notification setup report, and writes
 * both into one JSON object.
 */
#include "api/objects/sites/NotificationSetupReportObject.h"

#include "api/RequestObject.h"

#include <utility>

NotificationSetupReportObject::NotificationSetupReportObject(QObject* parent)
    : QObject(parent)
{
}

// Until this is called, the body carries id 0 and an empty e-mail.
void NotificationSetupReportObject::setNotificationSetupReport(int organisationID, QString userEmail)
{
    OrganisationID = organisationID;
    UserEmail = std::move(userEmail);
}

QString NotificationSetupReportObject::toJson() const
{
    return indentedJson(QJsonObject{
        {QStringLiteral("OrganisationID"), OrganisationID},
        {QStringLiteral("UserEmail"), UserEmail},
    });
}
