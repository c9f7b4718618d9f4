#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

namespace {

// True when one of the band's severities lists the user.
bool hasMember(const QJsonObject& band, const QString& userID)
{
    for (const QJsonValue& severity : band.value(QStringLiteral("Severities")).toArray()) {
        for (const QJsonValue& member :
             severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray()) {
            if (member.toObject().value(QStringLiteral("UserID")).toString() == userID)
                return true;
        }
    }
    return false;
}

} // namespace

void installNotificationHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetNotifications"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("notifications"))) {
            const QJsonObject band = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("NotificationBandID"), band.value(QStringLiteral("NotificationBandID"))},
                {QStringLiteral("Notification"), band.value(QStringLiteral("Title"))},
                {QStringLiteral("Message"), band.value(QStringLiteral("Message"))},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data, band.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("Hysteresis"), band.value(QStringLiteral("Hysteresis"))},
                {QStringLiteral("Ignore"), band.value(QStringLiteral("Ignore"))},
                {QStringLiteral("MaxNotifications"), band.value(QStringLiteral("MaxNotifications"))},
                {QStringLiteral("NotificationType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                     band.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type"))},
                {QStringLiteral("FirstNotificationTime"),
                 band.value(QStringLiteral("FirstNotificationTime"))},
                {QStringLiteral("IsEnabled"), band.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(
        QStringLiteral("/GetUserNotificationsController/GetUserNotifications"),
        [&server](const RecordedRequest& request) {
            const QJsonObject& data = server.data();
            const QString userID = request.json().value(QStringLiteral("UserID")).toString();
            QJsonArray list;
            for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("notifications"))) {
                const QJsonObject band = entry.toObject();
                if (userID.isEmpty() || !hasMember(band, userID))
                    continue;
                list.append(QJsonObject{
                    {QStringLiteral("NotificationBandID"), band.value(QStringLiteral("NotificationBandID"))},
                    {QStringLiteral("Notification"), band.value(QStringLiteral("Title"))},
                    {QStringLiteral("Message"), band.value(QStringLiteral("Message"))},
                    {QStringLiteral("Organisation"),
                     SeedRecords::organisationName(data,
                                                   band.value(QStringLiteral("OrganisationID")).toInt())},
                    {QStringLiteral("Hysteresis"), band.value(QStringLiteral("Hysteresis"))},
                    {QStringLiteral("Ignore"), band.value(QStringLiteral("Ignore"))},
                    {QStringLiteral("MaxNotifications"), band.value(QStringLiteral("MaxNotifications"))},
                    {QStringLiteral("NotificationType"),
                     SeedRecords::textOf(
                         data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                         band.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type"))},
                });
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });
}
