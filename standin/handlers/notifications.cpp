#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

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
                 SeedRecords::textOf(data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                                     band.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type"))},
                {QStringLiteral("FirstNotificationTime"), band.value(QStringLiteral("FirstNotificationTime"))},
                {QStringLiteral("IsEnabled"), band.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
