/*
 * Turns a notification band record into the body of a create or edit request. setNotification
 * stores a copy of the record; toJson builds the trigger zone array, then the severity array with
 * each severity's users nested inside, then the band object, and passes it to changeJson. The edit
 * flag fixed at construction decides at every level whether ids are written.
 */
#include "api/objects/notifications/AlterNotificationsObject.h"

#include <QJsonArray>

AlterNotificationsObject::AlterNotificationsObject(QObject* parent, bool edit)
    : ChangeRequestObject(parent)
    , edit(edit)
{
}

QString AlterNotificationsObject::toJson() const
{
    const stNOTIF_JSON_KEYS keys;
    QJsonArray zones;
    // Zones keep the record's order, and their bounds go out as the stored doubles, e.g.
    // TriggerAbove 10.5 and TriggerBelow 20 give 10.5 and 20.
    for (const stNOTIF_TRIGGER_ZONE& zone : Notification.TriggerZones) {
        QJsonObject object{
            {NotifZoneKeys::ParameterID, zone.ParameterID},
            {NotifZoneKeys::TriggerBelow, zone.TriggerBelow},
            {NotifZoneKeys::TriggerAbove, zone.TriggerAbove},
        };
        if (edit)
            object.insert(NotifZoneKeys::TriggerZoneID, zone.TriggerZoneID);
        zones.append(object);
    }
    QJsonArray severities;
    for (const stNOTIF_SEVERITY& severity : Notification.Severities) {
        QJsonArray users;
        // Each user shrinks to its UserID text, so users A and B give
        // [{"UserID":"A"},{"UserID":"B"}].
        for (const stNOTIF_USER& user : severity.UsersInSeverity)
            users.append(QJsonObject{{NotifSeverityKeys::UserID, user.UserID}});
        // NextSeverityID is not written; only Level and CountBeforeNextSeverity describe the
        // ladder.
        QJsonObject object{
            {NotifSeverityKeys::Level, severity.Level},
            {NotifSeverityKeys::Name, severity.Name},
            {NotifSeverityKeys::CountBeforeNextSeverity, severity.CountBeforeNextSeverity},
            {NotifSeverityKeys::UsersInSeverity, users},
        };
        if (edit)
            object.insert(NotifSeverityKeys::SeverityID, severity.SeverityID);
        severities.append(object);
    }
    QJsonObject band{
        {keys.Title, Notification.Title},
        {keys.Message, Notification.Message},
        {keys.Hysteresis, Notification.Hysteresis},
        {keys.Ignore, Notification.Ignore},
        {keys.MaxNotifications, Notification.MaxNotifications},
        {keys.NotificationTypeID, Notification.NotificationTypeID},
        {keys.TriggerZones, zones},
        {keys.Severities, severities},
    };
    // With edit false, a band id left in the record is ignored.
    if (edit)
        band.insert(keys.NotificationBandID, Notification.NotificationBandID);
    return changeJson(QJsonObject{{QStringLiteral("NotificationObject"), band}});
}
