/*
 * Serves the notification endpoints of StandInServer from its in-memory data: the list of
 * notification types, one band's details, creating and editing a band, and toggling bands on and
 * off. Create and edit both go through alterBand. It calls check to validate the body and reduce
 * it to the stored id-only form, then either gives a new band fresh ids and a site, or merges an
 * edit into the stored band. Every handler reads the "notifications" collection into a local
 * QJsonArray, changes that copy, and writes the whole array back into server.data(). Nothing
 * changes in storage when a request is refused.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

// The notification types, a band's details, creating and editing a band, and enabling and disabling
// bands. Bands are stored as the "notifications" records with ids only; the names of their site, type,
// parameters, devices and users are resolved whenever a reply is built.

namespace {

// Key of the band collection in server.data(). Because each handler edits a local QJsonArray, a
// change is only kept once the array is inserted back under this key.
const QString Bands = QStringLiteral("notifications");

// Result codes passed to SeedRecords::resultReply. check returns the first failing test, in the
// order it runs them. alterBand adds UnknownBand and NothingChanged for edits.
enum AlterCode {
    Altered = 0,
    MissingField = 2,
    SpecialCharacters = 3,
    SeverityWithoutUsers = 4,
    UnknownUser = 5,
    UnknownParameter = 6,
    RepeatedSeverityNames = 7,
    RepeatedUsers = 8,
    RepeatedLevels = 9,
    NoFinalSeverity = 10,
    CountZeroBelowTop = 11,
    UnknownBand = 12,
    NothingChanged = 13,
};

bool isWholeNumber(const QJsonValue& value)
{
    // Accepts only a JSON number that converts to int unchanged. For example, 3.0 passes, while
    // 3.5, "3" and a missing value fail.
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

int indexOfBand(const QJsonArray& bands, int bandID)
{
    // Linear search; the first band with the id wins. A band without NotificationBandID reads as
    // id 0.
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (bands.at(i).toObject().value(QStringLiteral("NotificationBandID")).toInt() == bandID)
            return int(i);
    }
    // No band has the id.
    return -1;
}

// The device that has the parameter, and the parameter's record; empty objects when none has it.
std::pair<QJsonObject, QJsonObject> parameterOf(const QJsonObject& data, int parameterID)
{
    // Scans every device's Parameters in order and returns the first match. The
    // default-constructed pair holds two empty objects, which callers test with isEmpty.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
        const QJsonObject device = entry.toObject();
        for (const QJsonValue& parameter : device.value(QStringLiteral("Parameters")).toArray()) {
            if (parameter.toObject().value(QStringLiteral("ParameterID")).toInt() == parameterID)
                return {device, parameter.toObject()};
        }
    }
    return {};
}

// Builds the reply form from a copy of the stored band, resolving the organisation, type,
// parameter, device and user names from the current data. Stored ids therefore always show the
// latest names.
QJsonObject details(const QJsonObject& data, const QJsonObject& band)
{
    QJsonObject record = band;
    // alterBand stores FirstNotificationTime on create, but it is left out of the details reply.
    record.remove(QStringLiteral("FirstNotificationTime"));
    record.insert(QStringLiteral("Organisation"),
                  SeedRecords::organisationName(data, band.value(QStringLiteral("OrganisationID")).toInt()));
    record.insert(
        QStringLiteral("NotificationType"),
        SeedRecords::textOf(data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                            band.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type")));
    QJsonArray zones;
    for (const QJsonValue& entry : band.value(QStringLiteral("TriggerZones")).toArray()) {
        QJsonObject zone = entry.toObject();
        const auto [device, parameter] = parameterOf(data, zone.value(QStringLiteral("ParameterID")).toInt());
        // An unknown parameter id gives empty Parameter and DeviceName strings instead of a
        // failure.
        zone.insert(QStringLiteral("Parameter"), parameter.value(QStringLiteral("Name")).toString());
        zone.insert(QStringLiteral("DeviceName"), device.value(QStringLiteral("Name")).toString());
        zones.append(zone);
    }
    record.insert(QStringLiteral("TriggerZones"), zones);
    QJsonArray severities;
    for (const QJsonValue& entry : band.value(QStringLiteral("Severities")).toArray()) {
        QJsonObject severity = entry.toObject();
        QJsonArray users;
        for (const QJsonValue& member : severity.value(QStringLiteral("UsersInSeverity")).toArray()) {
            const QString userID = member.toObject().value(QStringLiteral("UserID")).toString();
            const QJsonObject user = SeedRecords::user(data, userID);
            // The user record's FirstName key is reported as Firstname; Lastname keeps its name.
            users.append(QJsonObject{{QStringLiteral("UserID"), userID},
                                     {QStringLiteral("Firstname"), user.value(QStringLiteral("FirstName"))},
                                     {QStringLiteral("Lastname"), user.value(QStringLiteral("Lastname"))}});
        }
        severity.insert(QStringLiteral("UsersInSeverity"), users);
        severities.append(severity);
    }
    record.insert(QStringLiteral("Severities"), severities);
    return record;
}

// Highest id in the named list across all bands, 0 when there are none. New ids therefore count up
// from a single maximum over every band, not just the band being changed. For example, zone ids 3
// in one band and 7 in another give 7, so new zones get 8, 9 and so on.
int largestId(const QJsonArray& bands, const QString& list, const QString& key)
{
    int largest = 0;
    for (const QJsonValue& entry : bands) {
        for (const QJsonValue& item : entry.toObject().value(list).toArray())
            largest = std::max(largest, item.toObject().value(key).toInt());
    }
    return largest;
}

bool hasSpecialCharacters(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("[<>{}\\[\\]\\\\|;\"'`]"));
    return text.contains(special);
}

// The band that the body describes, in the stored form (ids only), or the code that refuses it.
struct Checked {
    int code = Altered;
    QJsonObject band;
};

// Extra fields in the body are not copied, so only the listed fields reach storage. On create,
// absent ids read as 0 through toInt; alterBand and numberParts replace them later. The edit flag
// makes every band, zone and severity id required.
Checked check(const QJsonObject& data, const QJsonObject& body, bool edit)
{
    const QJsonObject sent = body.value(QStringLiteral("NotificationObject")).toObject();
    if (!body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString() ||
        !body.value(QStringLiteral("NotificationObject")).isObject())
        return {MissingField, {}};
    for (const char* key : {"Title", "Message"}) {
        if (!sent.value(QLatin1String(key)).isString() || sent.value(QLatin1String(key)).toString().isEmpty())
            return {MissingField, {}};
    }
    // Negative whole numbers pass here; no range is checked.
    for (const char* key : {"Hysteresis", "Ignore", "MaxNotifications", "NotificationTypeID"}) {
        if (!isWholeNumber(sent.value(QLatin1String(key))))
            return {MissingField, {}};
    }
    // An unknown NotificationTypeID is also reported as MissingField. An empty TriggerZones is
    // refused here. An empty Severities is accepted here but fails later with NoFinalSeverity,
    // because no severity can be final.
    if ((edit && !isWholeNumber(sent.value(QStringLiteral("NotificationBandID")))) ||
        !sent.value(QStringLiteral("TriggerZones")).isArray() ||
        !sent.value(QStringLiteral("Severities")).isArray() ||
        sent.value(QStringLiteral("TriggerZones")).toArray().isEmpty() ||
        SeedRecords::find(data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                          sent.value(QStringLiteral("NotificationTypeID")))
            .isEmpty())
        return {MissingField, {}};

    QJsonArray zones;
    for (const QJsonValue& entry : sent.value(QStringLiteral("TriggerZones")).toArray()) {
        const QJsonObject zone = entry.toObject();
        // Trigger bounds may be any numbers, including fractions. No order between them is
        // checked.
        if (!isWholeNumber(zone.value(QStringLiteral("ParameterID"))) ||
            !zone.value(QStringLiteral("TriggerBelow")).isDouble() ||
            !zone.value(QStringLiteral("TriggerAbove")).isDouble() ||
            (edit && !isWholeNumber(zone.value(QStringLiteral("TriggerZoneID")))))
            return {MissingField, {}};
        zones.append(QJsonObject{
            {QStringLiteral("TriggerZoneID"), zone.value(QStringLiteral("TriggerZoneID")).toInt()},
            {QStringLiteral("ParameterID"), zone.value(QStringLiteral("ParameterID"))},
            {QStringLiteral("TriggerAbove"), zone.value(QStringLiteral("TriggerAbove"))},
            {QStringLiteral("TriggerBelow"), zone.value(QStringLiteral("TriggerBelow"))}});
    }
    QJsonArray severities;
    for (const QJsonValue& entry : sent.value(QStringLiteral("Severities")).toArray()) {
        const QJsonObject severity = entry.toObject();
        if (!isWholeNumber(severity.value(QStringLiteral("Level"))) ||
            !severity.value(QStringLiteral("Name")).isString() ||
            severity.value(QStringLiteral("Name")).toString().isEmpty() ||
            !isWholeNumber(severity.value(QStringLiteral("CountBeforeNextSeverity"))) ||
            !severity.value(QStringLiteral("UsersInSeverity")).isArray() ||
            (edit && !isWholeNumber(severity.value(QStringLiteral("SeverityID")))))
            return {MissingField, {}};
        QJsonArray users;
        for (const QJsonValue& member : severity.value(QStringLiteral("UsersInSeverity")).toArray()) {
            // A member that is not an object has no UserID string and is refused as MissingField.
            if (!member.toObject().value(QStringLiteral("UserID")).isString())
                return {MissingField, {}};
            users.append(
                QJsonObject{{QStringLiteral("UserID"), member.toObject().value(QStringLiteral("UserID"))}});
        }
        severities.append(
            QJsonObject{{QStringLiteral("SeverityID"), severity.value(QStringLiteral("SeverityID")).toInt()},
                        {QStringLiteral("Level"), severity.value(QStringLiteral("Level"))},
                        {QStringLiteral("Name"), severity.value(QStringLiteral("Name"))},
                        {QStringLiteral("CountBeforeNextSeverity"),
                         severity.value(QStringLiteral("CountBeforeNextSeverity"))},
                        {QStringLiteral("UsersInSeverity"), users}});
    }

    // Content checks run only after all structural checks pass. A body with both a missing field
    // and a bad character therefore gets MissingField.
    if (hasSpecialCharacters(sent.value(QStringLiteral("Title")).toString()) ||
        hasSpecialCharacters(sent.value(QStringLiteral("Message")).toString()))
        return {SpecialCharacters, {}};
    for (const QJsonValue& severity : severities) {
        if (hasSpecialCharacters(severity.toObject().value(QStringLiteral("Name")).toString()))
            return {SpecialCharacters, {}};
    }
    for (const QJsonValue& severity : severities) {
        if (severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray().isEmpty())
            return {SeverityWithoutUsers, {}};
    }
    for (const QJsonValue& severity : severities) {
        for (const QJsonValue& member :
             severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray()) {
            // SeedRecords::user returning an empty object is taken to mean the user does not
            // exist.
            if (SeedRecords::user(data, member.toObject().value(QStringLiteral("UserID")).toString())
                    .isEmpty())
                return {UnknownUser, {}};
        }
    }
    for (const QJsonValue& zone : zones) {
        if (parameterOf(data, zone.toObject().value(QStringLiteral("ParameterID")).toInt()).second.isEmpty())
            return {UnknownParameter, {}};
    }
    // Duplicates are found by comparing set sizes with the number of severities.
    QSet<QString> names;
    QSet<int> levels;
    int topLevel = 0;
    bool repeatedUsers = false;
    for (const QJsonValue& entry : severities) {
        const QJsonObject severity = entry.toObject();
        names.insert(severity.value(QStringLiteral("Name")).toString());
        levels.insert(severity.value(QStringLiteral("Level")).toInt());
        topLevel = std::max(topLevel, severity.value(QStringLiteral("Level")).toInt());
        QSet<QString> users;
        const QJsonArray members = severity.value(QStringLiteral("UsersInSeverity")).toArray();
        for (const QJsonValue& member : members)
            users.insert(member.toObject().value(QStringLiteral("UserID")).toString());
        // Repeats are only counted within a single severity; the same user may appear in several
        // severities. For example, users a, b, a give a set of 2 against 3 members.
        repeatedUsers = repeatedUsers || users.size() != members.size();
    }
    // The order here decides which code is returned when several rules fail: names first, then
    // users, then levels.
    if (names.size() != severities.size())
        return {RepeatedSeverityNames, {}};
    if (repeatedUsers)
        return {RepeatedUsers, {}};
    if (levels.size() != severities.size())
        return {RepeatedLevels, {}};
    // Levels are unique at this point, so at most one severity can sit at the top. Every severity
    // with a count of 0 must be at the top level, and one must exist. For example, levels 1, 2, 3
    // with counts 2, 5, 0 pass; counts 0, 5, 0 return CountZeroBelowTop for level 1.
    bool hasFinal = false;
    for (const QJsonValue& entry : severities) {
        const QJsonObject severity = entry.toObject();
        if (severity.value(QStringLiteral("CountBeforeNextSeverity")).toInt() != 0)
            continue;
        if (severity.value(QStringLiteral("Level")).toInt() != topLevel)
            return {CountZeroBelowTop, {}};
        hasFinal = true;
    }
    if (!hasFinal)
        return {NoFinalSeverity, {}};

    // OrganisationID, IsEnabled and FirstNotificationTime are not part of this form. Create adds
    // them, and the edit merge keeps the stored values.
    QJsonObject band{
        {QStringLiteral("NotificationBandID"), sent.value(QStringLiteral("NotificationBandID")).toInt()},
        {QStringLiteral("Title"), sent.value(QStringLiteral("Title"))},
        {QStringLiteral("Message"), sent.value(QStringLiteral("Message"))},
        {QStringLiteral("Hysteresis"), sent.value(QStringLiteral("Hysteresis"))},
        {QStringLiteral("Ignore"), sent.value(QStringLiteral("Ignore"))},
        {QStringLiteral("MaxNotifications"), sent.value(QStringLiteral("MaxNotifications"))},
        {QStringLiteral("NotificationTypeID"), sent.value(QStringLiteral("NotificationTypeID"))},
        {QStringLiteral("TriggerZones"), zones},
        {QStringLiteral("Severities"), severities},
    };
    return {Altered, band};
}

// The severities in ladder order, each naming the one that follows.
QJsonArray chained(QJsonArray severities)
{
    // stable_sort keeps the input order for equal levels, so the result is deterministic even for
    // stored data check never saw.
    QList<QJsonObject> ordered;
    for (const QJsonValue& entry : severities)
        ordered.append(entry.toObject());
    std::stable_sort(ordered.begin(), ordered.end(), [](const QJsonObject& a, const QJsonObject& b) {
        return a.value(QStringLiteral("Level")).toInt() < b.value(QStringLiteral("Level")).toInt();
    });
    QJsonArray result;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        QJsonObject severity = ordered.at(i);
        // The last severity gets 0. For example, levels 3, 1, 2 with ids 10, 11, 12 become the
        // order 11, 12, 10 with next ids 12, 10, 0.
        severity.insert(QStringLiteral("NextSeverityID"),
                        i + 1 < ordered.size() ? ordered.at(i + 1).value(QStringLiteral("SeverityID")).toInt()
                                               : 0);
        result.append(severity);
    }
    return result;
}

// Gives every zone and severity without a known id of this band a new one.
void numberParts(QJsonObject& band, const QJsonObject& stored, const QJsonArray& bands)
{
    // An id is kept only if the stored band had it, and each stored id can be claimed once. Every
    // other item gets the next number above the maximum across all bands. For example, stored
    // severity ids 4 and 5, sent ids 5, 5, 0 and a maximum of 9 become 5, 10, 11.
    const auto renumber = [&](const QString& list, const QString& key) {
        QSet<int> known;
        for (const QJsonValue& item : stored.value(list).toArray())
            known.insert(item.toObject().value(key).toInt());
        int next = largestId(bands, list, key);
        QJsonArray items;
        for (const QJsonValue& entry : band.value(list).toArray()) {
            QJsonObject item = entry.toObject();
            if (!known.contains(item.value(key).toInt()))
                item.insert(key, ++next);
            // Removing the claimed id means a second item that repeats it is treated as new.
            known.remove(item.value(key).toInt());
            items.append(item);
        }
        band.insert(list, items);
    };
    renumber(QStringLiteral("TriggerZones"), QStringLiteral("TriggerZoneID"));
    renumber(QStringLiteral("Severities"), QStringLiteral("SeverityID"));
    // Chaining runs after renumbering, so NextSeverityID points at the final ids.
    band.insert(QStringLiteral("Severities"), chained(band.value(QStringLiteral("Severities")).toArray()));
}

// The site of a new band: the first site of its first user that every user of the band shares, else the
// site of its first zone's device.
int siteOf(const QJsonObject& data, const QJsonObject& band)
{
    // One entry per user membership, so a user in two severities is listed twice; that does not
    // change the result.
    QList<QList<int>> userSites;
    for (const QJsonValue& severity : band.value(QStringLiteral("Severities")).toArray()) {
        for (const QJsonValue& member :
             severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray())
            userSites.append(SeedRecords::sitesOfUser(
                SeedRecords::user(data, member.toObject().value(QStringLiteral("UserID")).toString())));
    }
    if (!userSites.isEmpty()) {
        // Takes the first site of the first user that every listed user also has. For example,
        // user A with sites 2 and 5 and user B with site 5 gives 5.
        for (int site : userSites.first()) {
            if (std::all_of(userSites.begin(), userSites.end(),
                            [site](const QList<int>& sites) { return sites.contains(site); }))
                return site;
        }
    }
    const QJsonArray zones = band.value(QStringLiteral("TriggerZones")).toArray();
    // check refuses empty zone lists, so this only applies to bands it did not produce.
    if (zones.isEmpty())
        return 0;
    return parameterOf(data, zones.first().toObject().value(QStringLiteral("ParameterID")).toInt())
        .first.value(QStringLiteral("OrganisationID"))
        .toInt();
}

// The parts of a band that an edit can change, for telling whether it changed anything.
QJsonObject editable(const QJsonObject& band)
{
    // Leaves out the band id, OrganisationID, IsEnabled and FirstNotificationTime, and reduces
    // users to their id strings. Severities are put in level order, so sending them in another
    // order compares equal. Zone order and any changed part id still count as a change.
    QJsonObject parts;
    for (const char* key :
         {"Title", "Message", "Hysteresis", "Ignore", "MaxNotifications", "NotificationTypeID"})
        parts.insert(QLatin1String(key), band.value(QLatin1String(key)));
    QJsonArray zones;
    for (const QJsonValue& entry : band.value(QStringLiteral("TriggerZones")).toArray()) {
        const QJsonObject zone = entry.toObject();
        zones.append(
            QJsonObject{{QStringLiteral("TriggerZoneID"), zone.value(QStringLiteral("TriggerZoneID"))},
                        {QStringLiteral("ParameterID"), zone.value(QStringLiteral("ParameterID"))},
                        {QStringLiteral("TriggerAbove"), zone.value(QStringLiteral("TriggerAbove"))},
                        {QStringLiteral("TriggerBelow"), zone.value(QStringLiteral("TriggerBelow"))}});
    }
    parts.insert(QStringLiteral("TriggerZones"), zones);
    QJsonArray severities;
    for (const QJsonValue& entry : chained(band.value(QStringLiteral("Severities")).toArray())) {
        const QJsonObject severity = entry.toObject();
        QJsonArray users;
        for (const QJsonValue& member : severity.value(QStringLiteral("UsersInSeverity")).toArray())
            users.append(member.toObject().value(QStringLiteral("UserID")));
        severities.append(
            QJsonObject{{QStringLiteral("SeverityID"), severity.value(QStringLiteral("SeverityID"))},
                        {QStringLiteral("Level"), severity.value(QStringLiteral("Level"))},
                        {QStringLiteral("Name"), severity.value(QStringLiteral("Name"))},
                        {QStringLiteral("CountBeforeNextSeverity"),
                         severity.value(QStringLiteral("CountBeforeNextSeverity"))},
                        {QStringLiteral("UsersInSeverity"), users}});
    }
    parts.insert(QStringLiteral("Severities"), severities);
    return parts;
}

// Returns a resultReply code in every case. A refused body or an unknown band leaves storage
// untouched.
StandInReply alterBand(StandInServer& server, const QJsonObject& body, bool edit)
{
    Checked checked = check(server.data(), body, edit);
    if (checked.code != Altered)
        return SeedRecords::resultReply(checked.code);
    QJsonArray bands = SeedRecords::collection(server.data(), Bands);
    QJsonObject band = checked.band;
    if (!edit) {
        // The new band id is one above the current highest, so the first band gets 1.
        int next = 0;
        for (const QJsonValue& entry : bands)
            next = std::max(next, entry.toObject().value(QStringLiteral("NotificationBandID")).toInt());
        band.insert(QStringLiteral("NotificationBandID"), next + 1);
        // With no stored band, no part id is known, so every zone and severity gets a fresh id.
        numberParts(band, QJsonObject(), bands);
        band.insert(QStringLiteral("OrganisationID"), siteOf(server.data(), band));
        band.insert(QStringLiteral("IsEnabled"), true);
        band.insert(QStringLiteral("FirstNotificationTime"), QString());
        bands.append(band);
        server.data().insert(Bands, bands);
        return SeedRecords::resultReply(Altered);
    }
    const int index = indexOfBand(bands, band.value(QStringLiteral("NotificationBandID")).toInt());
    if (index < 0)
        return SeedRecords::resultReply(UnknownBand);
    const QJsonObject stored = bands.at(index).toObject();
    // The comparison runs before numberParts. An edit that repeats the stored band, including its
    // part ids, is therefore refused rather than renumbered.
    if (editable(band) == editable(stored))
        return SeedRecords::resultReply(NothingChanged);
    numberParts(band, stored, bands);
    QJsonObject updated = stored;
    // Overlays the checked fields onto the stored band, so the stored site, enabled state and
    // first notification time survive the edit.
    for (auto it = band.constBegin(); it != band.constEnd(); ++it)
        updated.insert(it.key(), it.value());
    bands.replace(index, updated);
    server.data().insert(Bands, bands);
    return SeedRecords::resultReply(Altered);
}

// Flips the current IsEnabled of each listed band rather than setting a given state. An id listed
// twice is flipped twice, and both entries report success. For example, ids 3, 3 and "x" with band
// 3 enabled leave it enabled and report "3" true, "3" true, "x" false.
StandInReply enableDisable(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue ids = body.value(QStringLiteral("NotificationBandIDs"));
    // Missing fields are reported with a failure envelope, not with an AlterCode.
    if (!ids.isArray() || !body.value(QStringLiteral("UserEmail")).isString())
        return StandInServer::envelope(false, QStringLiteral("Not all required fields were received."));
    QJsonArray bands = SeedRecords::collection(server.data(), Bands);
    QJsonArray results;
    for (const QJsonValue& id : ids.toArray()) {
        const int index = isWholeNumber(id) ? indexOfBand(bands, id.toInt()) : -1;
        if (index >= 0) {
            QJsonObject band = bands.at(index).toObject();
            band.insert(QStringLiteral("IsEnabled"), !band.value(QStringLiteral("IsEnabled")).toBool());
            bands.replace(index, band);
        }
        // The id is echoed back as a string, whether it matched, was a number or was some other
        // JSON value.
        results.append(
            QJsonObject{{QStringLiteral("NotificationBandID"),
                         isWholeNumber(id) ? QString::number(id.toInt()) : id.toVariant().toString()},
                        {QStringLiteral("Status"), index >= 0}});
    }
    // The array is written back even when no band matched; storage is then unchanged.
    server.data().insert(Bands, bands);
    return StandInServer::envelope(true, QStringLiteral("Success"), results);
}

} // namespace

// Every handler captures server by reference, so the server must outlive the handlers it holds.
void installNotificationDetailHandlers(StandInServer& server)
{
    // Ignores the request and returns only the id and Type of each stored type.
    server.setHandler(QStringLiteral("/GetNotificationTypes"), [&server](const RecordedRequest&) {
        QJsonArray types;
        for (const QJsonValue& entry :
             SeedRecords::collection(server.data(), QStringLiteral("notificationTypes"))) {
            const QJsonObject type = entry.toObject();
            types.append(QJsonObject{
                {QStringLiteral("NotificationTypeID"), type.value(QStringLiteral("NotificationTypeID"))},
                {QStringLiteral("Type"), type.value(QStringLiteral("Type"))}});
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), types);
    });

    // A missing, fractional or unknown id gets the same failure envelope.
    server.setHandler(QStringLiteral("/GetNotificationDetail"), [&server](const RecordedRequest& request) {
        const QJsonValue id = request.json().value(QStringLiteral("NotificationBandID"));
        const QJsonArray bands = SeedRecords::collection(server.data(), Bands);
        const int index = isWholeNumber(id) ? indexOfBand(bands, id.toInt()) : -1;
        if (index < 0)
            return StandInServer::envelope(false, QStringLiteral("The notification does not exist."));
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       QJsonObject{{QStringLiteral("NotificationDetails"),
                                                    details(server.data(), bands.at(index).toObject())}});
    });

    // Create and edit share alterBand and differ only in the edit flag.
    server.setHandler(QStringLiteral("/CreateNotification"), [&server](const RecordedRequest& request) {
        return alterBand(server, request.json(), false);
    });
    server.setHandler(QStringLiteral("/EditNotification"), [&server](const RecordedRequest& request) {
        return alterBand(server, request.json(), true);
    });
    server.setHandler(
        QStringLiteral("/EnableDisableNotifications"),
        [&server](const RecordedRequest& request) { return enableDisable(server, request.json()); });
}
