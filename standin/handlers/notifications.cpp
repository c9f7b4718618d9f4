#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <algorithm>

namespace {

// True when one of the band's severities lists the user.
bool hasMember(const QJsonObject& band, const QString& userID)
{
    // A severity without a UsersInSeverity list, or a member without a string UserID, simply
    // matches nothing.
    for (const QJsonValue& severity : band.value(QStringLiteral("Severities")).toArray()) {
        for (const QJsonValue& member :
             severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray()) {
            if (member.toObject().value(QStringLiteral("UserID")).toString() == userID)
                return true;
        }
    }
    return false;
}

// True only for a JSON number equal to its int conversion: 7 passes, while 7.5, the string "7",
// null and a missing value all fail, so an id sent as text is treated as a missing field.
bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// Position of the first band whose NotificationBandID equals bandID, or -1 when none does; a band
// without the field compares as 0.
int indexOfBand(const QJsonArray& bands, int bandID)
{
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (bands.at(i).toObject().value(QStringLiteral("NotificationBandID")).toInt() == bandID)
            return int(i);
    }
    return -1;
}

// Status values sent through SeedRecords::resultReply; a delete reports missing fields before it
// looks for the band.
enum DeleteCode { BandDeleted = 0, DeleteMissingField = 2, DeleteUnknownBand = 3 };
// editUsers returns these for both adding and removing, so a successful add also answers Removed
// (0); LastMember is the only one sent with extra fields.
enum RemoveCode {
    Removed = 0,
    RemoveMissingField = 2,
    RemoveUnknownUser = 3,
    LastMember = 4,
    RemoveUnknownBand = 5
};

StandInReply deleteBand(StandInServer& server, const QJsonObject& body)
{
    // UserEmail and Reason are checked for type only; their text is not read, and an empty string
    // passes.
    const QJsonValue idValue = body.value(QStringLiteral("NotificationBandID"));
    if (!isWholeNumber(idValue) || !body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString())
        return SeedRecords::resultReply(DeleteMissingField);
    QJsonArray bands = SeedRecords::collection(server.data(), QStringLiteral("notifications"));
    const int index = indexOfBand(bands, idValue.toInt());
    if (index < 0)
        return SeedRecords::resultReply(DeleteUnknownBand);
    // Only the first band with this id is removed, and the edited copy must be stored back for the
    // removal to last.
    bands.removeAt(index);
    server.data().insert(QStringLiteral("notifications"), bands);
    return SeedRecords::resultReply(BandDeleted);
}

// Adds users to one band or takes them out of every severity of it; both check the body, the band and
// the users alike. An added user joins every severity of the band that does not list it yet. A
// removal that would leave the band without users is refused with the band's id and title, so that the
// client can offer to delete the band.
StandInReply editUsers(StandInServer& server, const QJsonObject& body, bool adding)
{
    const QJsonValue idValue = body.value(QStringLiteral("NotificationBandID"));
    const QJsonValue usersValue = body.value(QStringLiteral("UserIDs"));
    // An empty UserIDs array counts as a missing field, so a request must name at least one user;
    // a UserIDs value that is not an array fails the same way.
    if (!isWholeNumber(idValue) || !usersValue.isArray() || usersValue.toArray().isEmpty() ||
        !body.value(QStringLiteral("UserEmail")).isString())
        return SeedRecords::resultReply(RemoveMissingField);
    QJsonArray bands = SeedRecords::collection(server.data(), QStringLiteral("notifications"));
    const int index = indexOfBand(bands, idValue.toInt());
    if (index < 0)
        return SeedRecords::resultReply(RemoveUnknownBand);
    // Every id is checked against the users before the band is touched, so one unknown or
    // non-string id rejects the whole request with code 3 and nothing changes.
    QStringList listed;
    for (const QJsonValue& userValue : usersValue.toArray()) {
        if (!userValue.isString() || SeedRecords::user(server.data(), userValue.toString()).isEmpty())
            return SeedRecords::resultReply(RemoveUnknownUser);
        listed.append(userValue.toString());
    }

    QJsonObject band = bands.at(index).toObject();
    if (adding) {
        QJsonArray severities;
        for (const QJsonValue& severityValue : band.value(QStringLiteral("Severities")).toArray()) {
            QJsonObject severity = severityValue.toObject();
            QJsonArray members = severity.value(QStringLiteral("UsersInSeverity")).toArray();
            // A user named twice in the request is appended once, since the second pass finds the
            // entry the first one added; a severity lacking UsersInSeverity gets a new list.
            for (const QString& userID : listed) {
                const bool member = std::any_of(members.begin(), members.end(), [&](const QJsonValue& entry) {
                    return entry.toObject().value(QStringLiteral("UserID")).toString() == userID;
                });
                if (!member)
                    members.append(QJsonObject{{QStringLiteral("UserID"), userID}});
            }
            severity.insert(QStringLiteral("UsersInSeverity"), members);
            severities.append(severity);
        }
        band.insert(QStringLiteral("Severities"), severities);
        bands.replace(index, band);
        server.data().insert(QStringLiteral("notifications"), bands);
        // A successful add answers with code 0, the same code as a removal.
        return SeedRecords::resultReply(Removed);
    }
    QJsonArray severities;
    bool anyLeft = false;
    // Removal runs over every severity and keeps the other members; for example severities A [u1,
    // u2] and B [u1] minus u1 leave A [u2] and an empty B, which is allowed because A still has a
    // user.
    for (const QJsonValue& severityValue : band.value(QStringLiteral("Severities")).toArray()) {
        QJsonObject severity = severityValue.toObject();
        QJsonArray kept;
        for (const QJsonValue& member : severity.value(QStringLiteral("UsersInSeverity")).toArray()) {
            if (!listed.contains(member.toObject().value(QStringLiteral("UserID")).toString()))
                kept.append(member);
        }
        anyLeft = anyLeft || !kept.isEmpty();
        severity.insert(QStringLiteral("UsersInSeverity"), kept);
        severities.append(severity);
    }
    // The removal is refused only when every severity ends up empty, as when u1 and u2 are both
    // removed from the band above. A band with no severities at all is refused the same way. The
    // refusal is a success envelope with Status 4, and the band is left unchanged.
    if (!anyLeft)
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            QJsonObject{{QStringLiteral("Status"), LastMember},
                        {QStringLiteral("ItemID"), band.value(QStringLiteral("NotificationBandID")).toInt()},
                        {QStringLiteral("ItemDescription"), band.value(QStringLiteral("Title")).toString()}});
    band.insert(QStringLiteral("Severities"), severities);
    bands.replace(index, band);
    server.data().insert(QStringLiteral("notifications"), bands);
    return SeedRecords::resultReply(Removed);
}

} // namespace

void installNotificationHandlers(StandInServer& server)
{
    // Lists every band whoever is in it; Title is sent as Notification, and IsEnabled is forced to
    // a bool, so a band without the field reports false.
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
            // A missing or empty UserID yields an empty list rather than an error.
            const QString userID = request.json().value(QStringLiteral("UserID")).toString();
            QJsonArray list;
            for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("notifications"))) {
                const QJsonObject band = entry.toObject();
                if (userID.isEmpty() || !hasMember(band, userID))
                    continue;
                // The rows carry the same fields as /GetNotifications except FirstNotificationTime
                // and IsEnabled.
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

    server.setHandler(QStringLiteral("/DeleteNotification"), [&server](const RecordedRequest& request) {
        return deleteBand(server, request.json());
    });

    // The remove and add routes share editUsers and differ only in the adding flag.
    server.setHandler(
        QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification"),
        [&server](const RecordedRequest& request) { return editUsers(server, request.json(), false); });
    server.setHandler(
        QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification"),
        [&server](const RecordedRequest& request) { return editUsers(server, request.json(), true); });
}
