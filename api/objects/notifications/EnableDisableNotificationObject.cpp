/*
 * Builds the body that enables or disables notification bands from ids added one at a time, in the
 * order added.
 */
#include "api/objects/notifications/EnableDisableNotificationObject.h"

#include <QJsonArray>

EnableDisableNotificationObject::EnableDisableNotificationObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString EnableDisableNotificationObject::toJson() const
{
    // The ints are appended one by one because fromStringList takes only strings; ids 3 and 7 give
    // [3,7].
    QJsonArray ids;
    for (int id : NotificationBandIDs)
        ids.append(id);
    QJsonObject body{
        {QStringLiteral("UserEmail"), UserEmail},
        {QStringLiteral("NotificationBandIDs"), ids},
    };
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(body);
}
