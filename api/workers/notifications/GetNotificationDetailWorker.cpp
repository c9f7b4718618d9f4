/*
 * Fetches one notification band and turns the reply's "NotificationDetails" object into an
 * stNOTIF_OBJECT, with its trigger zones, its severities and each severity's users in reply order.
 * readNotification is static, so it reads any such object without a worker, and forBand builds a
 * worker that already holds its request body. Every field falls back to zero, empty or false when
 * it is missing or of the wrong JSON type, so a malformed object yields a default-looking band
 * rather than an error.
 */
#include "api/workers/notifications/GetNotificationDetailWorker.h"

#include "api/objects/notifications/GetNotificationDetailObject.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// A whole 32-bit number; 0 when missing, not a number, not whole or out of range.
int wholeNumber(const QJsonValue& value)
{
    return cellText(value, CellKind::Integer32).toInt();
}

// Only a JSON string counts; a number such as 5 reads as empty text.
QString text(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

} // namespace

GetNotificationDetailWorker::GetNotificationDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerNotificationMetaType();
}

void GetNotificationDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetNotificationDetail"));
}

void GetNotificationDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        // On failure, an empty band goes out with the server's message when that message is text,
        // and an empty string otherwise.
        emit NotificationDetailsReady(false, stNOTIF_OBJECT(), text(message));
        return;
    }
    // A non-object info or a missing key gives an empty object, so readNotification returns a band
    // of zeros and empty texts that is still sent with true.
    const QJsonObject details = info.toObject().value(QStringLiteral("NotificationDetails")).toObject();
    emit NotificationDetailsReady(true, readNotification(details), QStringLiteral("Success"));
}

stNOTIF_OBJECT GetNotificationDetailWorker::readNotification(const QJsonObject& details)
{
    const stNOTIF_JSON_KEYS keys;
    stNOTIF_OBJECT band;
    band.NotificationBandID = wholeNumber(details.value(keys.NotificationBandID));
    band.Title = text(details.value(keys.Title));
    band.Message = text(details.value(keys.Message));
    band.Hysteresis = wholeNumber(details.value(keys.Hysteresis));
    band.Ignore = wholeNumber(details.value(keys.Ignore));
    band.MaxNotifications = wholeNumber(details.value(keys.MaxNotifications));
    band.NotificationTypeID = wholeNumber(details.value(keys.NotificationTypeID));
    band.OrganisationID = wholeNumber(details.value(keys.OrganisationID));
    band.Organisation = text(details.value(keys.Organisation));
    band.NotificationType = text(details.value(keys.NotificationType));
    // A missing or non-boolean value reads as false.
    band.IsEnabled = details.value(keys.IsEnabled).toBool(false);
    // A non-object element becomes an empty object, so it still adds a zone whose IDs read 0.
    for (const QJsonValue& element : details.value(keys.TriggerZones).toArray()) {
        const QJsonObject zone = element.toObject();
        // The six values are positional, so they must stay in the order of the zone type's fields.
        band.TriggerZones.append({
            wholeNumber(zone.value(NotifZoneKeys::TriggerZoneID)),
            wholeNumber(zone.value(NotifZoneKeys::ParameterID)),
            text(zone.value(NotifZoneKeys::Parameter)),
            text(zone.value(NotifZoneKeys::DeviceName)),
            zone.value(NotifZoneKeys::TriggerBelow).toDouble(0),
            zone.value(NotifZoneKeys::TriggerAbove).toDouble(0),
        });
    }
    for (const QJsonValue& element : details.value(keys.Severities).toArray()) {
        const QJsonObject severity = element.toObject();
        stNOTIF_SEVERITY step;
        step.SeverityID = wholeNumber(severity.value(NotifSeverityKeys::SeverityID));
        step.Level = wholeNumber(severity.value(NotifSeverityKeys::Level));
        step.Name = text(severity.value(NotifSeverityKeys::Name));
        step.NextSeverityID = wholeNumber(severity.value(NotifSeverityKeys::NextSeverityID));
        step.CountBeforeNextSeverity =
            wholeNumber(severity.value(NotifSeverityKeys::CountBeforeNextSeverity));
        for (const QJsonValue& member : severity.value(NotifSeverityKeys::UsersInSeverity).toArray()) {
            const QJsonObject user = member.toObject();
            // User IDs are read as text, so a numeric UserID arrives empty.
            step.UsersInSeverity.append({text(user.value(NotifSeverityKeys::UserID)),
                                         text(user.value(NotifSeverityKeys::Firstname)),
                                         text(user.value(NotifSeverityKeys::Lastname))});
        }
        band.Severities.append(step);
    }
    return band;
}

GetNotificationDetailWorker* GetNotificationDetailWorker::forBand(int notificationBandID)
{
    // The worker is created without a parent, so ending its lifetime is up to the caller.
    auto* worker = new GetNotificationDetailWorker;
    GetNotificationDetailObject request;
    request.setNotificationBandID(notificationBandID);
    worker->SetRequestData(request.toJson());
    return worker;
}
