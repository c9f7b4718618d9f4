/*
 * Builds the body that adds users to a notification band or removes them from it, written with
 * indentedJson rather than changeJson.
 */
#include "api/objects/notifications/EditUsersInNotificationObject.h"

#include "api/ApiSettings.h"

#include <QJsonArray>

// The email starts as the ApiSettings errorEmail, so a caller that never calls setUserEmail still
// sends that address.
EditUsersInNotificationObject::EditUsersInNotificationObject(QObject* parent)
    : QObject(parent)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString EditUsersInNotificationObject::toJson() const
{
    // With no ids added, UserIDs goes out as an empty array.
    QJsonObject body{
        {QStringLiteral("UserEmail"), UserEmail},
        {QStringLiteral("NotificationBandID"), NotificationBandID},
        {QStringLiteral("UserIDs"), QJsonArray::fromStringList(UserIDs)},
    };
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(body);
}
