/*
 * Serves the control band routes on a StandInServer by reading and rewriting the "controlBands"
 * array held in server.data(). Each handler copies the collection into a local QJsonArray, works
 * on the copy and stores it back with data.insert, so nothing changes until that final write.
 * Lookup routes return id and name pairs from seed collections. The detail route passes a stored
 * band through details(), and the create and edit routes of each control type go through
 * alterBand, which checks the request in a fixed order and refuses before any write. Every handler
 * captures the server by reference, so the server must outlive its registered handlers.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <optional>

// The control band lookups, the detail request of each control type, creating and editing each type,
// delete and enable/disable. Bands are stored as the "controlBands" records with ids only; names are
// resolved from the other collections whenever a reply is built.

namespace {

// Collection key in the server data; every band handler reads and writes this one key.
const QString Bands = QStringLiteral("controlBands");

// One control type's routes and JSON keys. type is matched against the ControlTypeID stored on
// bands and on controlCommands templates.
struct Kind {
    int type;
    QString detailPath;
    // Key that wraps the details object in the detail reply.
    QString detailsKey;
    QString createPath;
    QString editPath;
    // Key of the request body object that create and edit read the band from.
    QString commandKey;
};

// Built once on first call as a function-local static. The installer registers three routes for
// each row, so a new control type needs a row here and, if it has its own fields, a case in
// kindKeys.
const QList<Kind>& kinds()
{
    static const QList<Kind> list{
        {1, "/GetIOControlBandDetails", "IOControlBandDetails", "/CreateIOControlBand", "/EditIOControlBand",
         "IOControlObject"},
        {2, "/GetConfControlBandDetails", "ConfControlBandDetails", "/CreateConfigControlBand",
         "/EditConfigControlBand", "ConfigControlObject"},
        {3, "/GetTimeControlBandDetails", "TimeControlBandDetails", "/CreateTimeControlBand",
         "/EditTimeControlBand", "TimeControlObject"},
        {4, "/GetRFControlBandDetails", "RFControlBandDetails", "/CreateRFControlBand", "/EditRFControlBand",
         "RFControlObject"},
        {5, "/SunSynkControl/GetSunSynkControlBandDetails", "SunSynkControlBandDetails",
         "/SunSynkControl/CreateSunSynkControlBandDetails", "/SunSynkControl/EditSunSynkControlBandDetails",
         "SunSynkControlObject"},
    };
    return list;
}

// The kind fields of each type besides ControlCommandID and ControlCommand.
QStringList kindKeys(int type)
{
    // Types 1 and 3 carry the IO fields and type 3 adds Timestamp; types 2, 4, 5 and any other
    // number fall to CommandData.
    switch (type) {
    case 1:
        return {QStringLiteral("IOMask"), QStringLiteral("IOState")};
    case 3:
        return {QStringLiteral("IOMask"), QStringLiteral("IOState"), QStringLiteral("Timestamp")};
    default:
        return {QStringLiteral("CommandData")};
    }
}

// Indexed by ScheduleTypeID minus one: 1 once-off, 2 daily, 3 weekly. EntryIdKeys must keep the
// same order.
const QStringList EntryLists = {QStringLiteral("OnceOffSchedules"), QStringLiteral("DailySchedules"),
                                QStringLiteral("WeeklySchedules")};
const QStringList EntryIdKeys = {QStringLiteral("OnceOffScheduleID"), QStringLiteral("DailyScheduleID"),
                                 QStringLiteral("WeeklyScheduleID")};

// True only for a JSON number equal to its int conversion: 3 passes, 3.5 fails, and the string "3"
// fails because it is not a double.
bool isWhole(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// Linear scan returning the first matching index, or -1. A record without ControlBandID reads as
// 0.
int indexOfBand(const QJsonArray& bands, int id)
{
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (bands.at(i).toObject().value(QStringLiteral("ControlBandID")).toInt() == id)
            return int(i);
    }
    return -1;
}

// A non-empty record from SeedRecords::find counts as present.
bool exists(const QJsonObject& data, const QString& collection, const QString& key, const QJsonValue& id)
{
    return !SeedRecords::find(data, collection, key, id).isEmpty();
}

// Builds the reply form of one stored band by adding names next to the stored ids. The trigger
// decides which trigger list is expanded, and the target decides which header, if any, is added.
QJsonObject details(const QJsonObject& data, const QJsonObject& band)
{
    const int target = band.value(QStringLiteral("ControlTargetID")).toInt();
    const int trigger = band.value(QStringLiteral("TriggerTypeID")).toInt();
    const int type = band.value(QStringLiteral("ControlTypeID")).toInt();
    const QString gatewayID = band.value(QStringLiteral("GatewayID")).toString();
    QJsonObject out{
        {QStringLiteral("ControlBandID"), band.value(QStringLiteral("ControlBandID"))},
        {QStringLiteral("ControlBand"), band.value(QStringLiteral("ControlBand"))},
        {QStringLiteral("TriggerTypeID"), trigger},
        {QStringLiteral("TriggerType"),
         SeedRecords::textOf(data, QStringLiteral("controlTriggerTypes"), QStringLiteral("TriggerTypeID"),
                             trigger, QStringLiteral("TriggerType"))},
        {QStringLiteral("OrganisationID"), band.value(QStringLiteral("OrganisationID"))},
        {QStringLiteral("Organisation"),
         SeedRecords::organisationName(data, band.value(QStringLiteral("OrganisationID")).toInt())},
        {QStringLiteral("GatewayID"), gatewayID},
        {QStringLiteral("GatewayName"), SeedRecords::device(data, gatewayID).value(QStringLiteral("Name"))},
        {QStringLiteral("ControlTargetID"), target},
        {QStringLiteral("ControlTarget"),
         SeedRecords::textOf(data, QStringLiteral("controlTargets"), QStringLiteral("ControlTargetID"),
                             target, QStringLiteral("ControlTarget"))},
        {QStringLiteral("ControlTypeID"), type},
        {QStringLiteral("ControlType"),
         SeedRecords::textOf(data, QStringLiteral("controlTypes"), QStringLiteral("ControlTypeID"), type,
                             QStringLiteral("ControlType"))},
        {QStringLiteral("ControlCommandID"), band.value(QStringLiteral("ControlCommandID"))},
        {QStringLiteral("ControlCommand"),
         SeedRecords::textOf(data, QStringLiteral("controlCommands"), QStringLiteral("ControlCommandID"),
                             band.value(QStringLiteral("ControlCommandID")),
                             QStringLiteral("ControlCommand"))},
    };
    // Only the fields of the band's own type are copied. A key the band lacks is an undefined
    // QJsonValue, and QJsonObject::insert removes the key for undefined, so it is left out of the
    // reply.
    for (const QString& key : kindKeys(type))
        out.insert(key, band.value(key));

    QJsonArray notifications;
    QJsonArray schedules;
    // Trigger 2 expands NotificationTriggers and trigger 3 expands ScheduleTriggers. Any other
    // trigger leaves both arrays empty, but both are still inserted below, so clients always see
    // the two keys.
    if (trigger == 2) {
        for (const QJsonValue& entry : band.value(QStringLiteral("NotificationTriggers")).toArray()) {
            const QJsonValue id = entry.toObject().value(QStringLiteral("NotificationBandID"));
            // A notification id missing from the collection still yields an entry carrying that
            // id; its other fields are read from the empty object find returns.
            const QJsonObject notification = SeedRecords::find(data, QStringLiteral("notifications"),
                                                               QStringLiteral("NotificationBandID"), id);
            notifications.append(QJsonObject{
                {QStringLiteral("NotificationBandID"), id},
                {QStringLiteral("Title"), notification.value(QStringLiteral("Title"))},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data,
                                               notification.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("Hysteresis"), notification.value(QStringLiteral("Hysteresis"))},
                {QStringLiteral("Ignore"), notification.value(QStringLiteral("Ignore"))},
                {QStringLiteral("NotificationType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                     notification.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type"))},
                {QStringLiteral("IsEnabled"), notification.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
    } else if (trigger == 3) {
        for (const QJsonValue& entry : band.value(QStringLiteral("ScheduleTriggers")).toArray()) {
            // Stored schedules pass through whole, with only the schedule type name added as Type.
            QJsonObject schedule = entry.toObject();
            schedule.insert(QStringLiteral("Type"),
                            SeedRecords::textOf(data, QStringLiteral("controlScheduleTypes"),
                                                QStringLiteral("ScheduleTypeID"),
                                                schedule.value(QStringLiteral("ScheduleTypeID")),
                                                QStringLiteral("ScheduleType")));
            schedules.append(schedule);
        }
    }
    out.insert(QStringLiteral("NotificationTriggers"), notifications);
    out.insert(QStringLiteral("ScheduleTriggers"), schedules);

    // Target 2 gets a peripheral header and target 4 a WSN header. Names are looked up again here,
    // so the stored peripheral name is not the one returned.
    if (target == 2) {
        const QJsonValue id =
            band.value(QStringLiteral("PeripheralHeader")).toObject().value(QStringLiteral("PeripheralID"));
        out.insert(QStringLiteral("PeripheralHeader"),
                   QJsonObject{{QStringLiteral("PeripheralID"), id},
                               {QStringLiteral("Peripheral"),
                                SeedRecords::textOf(data, QStringLiteral("controlPeripherals"),
                                                    QStringLiteral("ControlPeripheralID"), id,
                                                    QStringLiteral("Peripheral"))}});
    } else if (target == 4) {
        const QString id =
            band.value(QStringLiteral("WSNHeader")).toObject().value(QStringLiteral("DeviceID")).toString();
        out.insert(QStringLiteral("WSNHeader"),
                   QJsonObject{{QStringLiteral("DeviceID"), id},
                               {QStringLiteral("Name"),
                                SeedRecords::device(data, id).value(QStringLiteral("Name"))}});
    }
    return out;
}

// The highest value of an id key anywhere in the bands' schedules.
int highestScheduleId(const QJsonArray& bands, const QString& key, const QString& list = QString())
{
    // Without list, key is read on each schedule object; with list, it is read on each entry of
    // that list. The search starts at 0, so an empty collection gives 0 and the first new id is 1.
    // It scans every band, so ids are kept unique across bands: schedule ids 2 and 5 give 5, and
    // the next is 6.
    int highest = 0;
    for (const QJsonValue& band : bands) {
        for (const QJsonValue& schedule :
             band.toObject().value(QStringLiteral("ScheduleTriggers")).toArray()) {
            const QJsonObject object = schedule.toObject();
            if (list.isEmpty()) {
                highest = std::max(highest, object.value(key).toInt());
                continue;
            }
            for (const QJsonValue& entry : object.value(list).toArray())
                highest = std::max(highest, entry.toObject().value(key).toInt());
        }
    }
    return highest;
}

// Accepts 24-hour times with or without seconds, such as "07:30" or "07:30:15"; "25:00" fails both
// formats.
bool validTime(const QString& text)
{
    return QTime::fromString(text, QStringLiteral("hh:mm")).isValid() ||
           QTime::fromString(text, QStringLiteral("hh:mm:ss")).isValid();
}

// The schedules as stored: only the list of each schedule type, entries checked; new schedules and
// entries get new ids. Nothing when an entry is malformed.
std::optional<QJsonArray> storedSchedules(const QJsonArray& sent, const QJsonArray& bands, QString& error)
{
    // On edit, the band's old schedules are still in bands, so new ids never reuse an id the band
    // already held.
    int nextSchedule = highestScheduleId(bands, QStringLiteral("ControlScheduleID")) + 1;
    QJsonArray stored;
    for (const QJsonValue& value : sent) {
        const QJsonObject schedule = value.toObject();
        const int type = schedule.value(QStringLiteral("ScheduleTypeID")).toInt();
        // The range check keeps type - 1 a valid index into EntryLists and EntryIdKeys, and
        // isWhole rejects fractional types that toInt would otherwise turn into a number.
        if (type < 1 || type > 3 || !isWhole(schedule.value(QStringLiteral("ScheduleTypeID")))) {
            error = QStringLiteral("The schedule type is not known.");
            return std::nullopt;
        }
        // Only the list matching the type survives. Other lists and any other fields of the sent
        // schedule are dropped, because the stored object is rebuilt from three keys.
        const QString list = EntryLists.at(type - 1);
        const QString idKey = EntryIdKeys.at(type - 1);
        const QJsonValue entriesValue = schedule.value(list);
        // A missing or non-array list is refused, while an empty array is accepted and stored with
        // no entries.
        if (!entriesValue.isArray()) {
            error = QStringLiteral("A schedule has no entries.");
            return std::nullopt;
        }
        // Recomputed for each sent schedule from the stored bands' entries of this type, not from
        // ids assigned earlier in this request.
        int nextEntry = highestScheduleId(bands, idKey, list) + 1;
        QJsonArray entries;
        for (const QJsonValue& entryValue : entriesValue.toArray()) {
            QJsonObject entry = entryValue.toObject();
            // Every entry needs a boolean IsEnabled. Type 1 needs a Timestamp in "yyyy-MM-dd
            // hh:mm" form, types 2 and 3 need TimeOfDay, and type 3 also needs Day from 1 to 7.
            // Other entry fields are kept as sent.
            bool ok = entry.value(QStringLiteral("IsEnabled")).isBool();
            if (type == 1)
                ok = ok && QDateTime::fromString(entry.value(QStringLiteral("Timestamp")).toString(),
                                                 QStringLiteral("yyyy-MM-dd hh:mm"))
                               .isValid();
            else
                ok = ok && validTime(entry.value(QStringLiteral("TimeOfDay")).toString());
            if (type == 3) {
                const int day = entry.value(QStringLiteral("Day")).toInt();
                ok = ok && day >= 1 && day <= 7;
            }
            if (!ok) {
                error = QStringLiteral("A schedule entry is malformed.");
                return std::nullopt;
            }
            // Missing, zero or negative ids get the next number; positive ids are kept as sent.
            if (entry.value(idKey).toInt() <= 0)
                entry.insert(idKey, nextEntry++);
            entries.append(entry);
        }
        QJsonObject out{{QStringLiteral("ScheduleTypeID"), type}, {list, entries}};
        const int scheduleId = schedule.value(QStringLiteral("ControlScheduleID")).toInt();
        // Schedules follow the same rule: a positive ControlScheduleID is kept, and anything else
        // takes the next id.
        out.insert(QStringLiteral("ControlScheduleID"), scheduleId > 0 ? scheduleId : nextSchedule++);
        stored.append(out);
    }
    return stored;
}

// Handles create and edit for one kind. Checks run in order: command object, band on edit, title,
// trigger, target, gateway, target header, triggers, then command template. The first failure
// returns a refusal, and since data is written only at the end, a refused request leaves the bands
// unchanged.
StandInReply alterBand(StandInServer& server, const Kind& kind, bool isEdit, const RecordedRequest& request)
{
    QJsonObject& data = server.data();
    const QJsonObject body = request.json();
    const auto refuse = [](const QString& message) { return StandInServer::envelope(false, message); };
    if (!body.value(kind.commandKey).isObject())
        return refuse(QStringLiteral("The control band was not received."));
    const QJsonObject command = body.value(kind.commandKey).toObject();
    QJsonArray bands = SeedRecords::collection(data, Bands);

    int index = -1;
    if (isEdit) {
        // The lookup runs before isWhole, but both results must pass, so an id of 2.5 is refused
        // even if toInt would map it to a band.
        index = indexOfBand(bands, command.value(QStringLiteral("ControlBandID")).toInt());
        if (index < 0 || !isWhole(command.value(QStringLiteral("ControlBandID"))))
            return refuse(QStringLiteral("The control band does not exist."));
        // An edit cannot move a band to another type: the route's type must equal the stored one.
        if (bands.at(index).toObject().value(QStringLiteral("ControlTypeID")).toInt() != kind.type)
            return refuse(QStringLiteral("The control band is of another control type."));
    }

    // The title is stored trimmed, and a title of only spaces is refused.
    const QString title = command.value(QStringLiteral("ControlBand")).toString().trimmed();
    if (title.isEmpty())
        return refuse(QStringLiteral("A control band title is required."));
    const QJsonValue trigger = command.value(QStringLiteral("TriggerTypeID"));
    if (!isWhole(trigger) ||
        !exists(data, QStringLiteral("controlTriggerTypes"), QStringLiteral("TriggerTypeID"), trigger))
        return refuse(QStringLiteral("The trigger type is not known."));
    const QJsonValue target = command.value(QStringLiteral("ControlTargetID"));
    if (!isWhole(target) ||
        !exists(data, QStringLiteral("controlTargets"), QStringLiteral("ControlTargetID"), target))
        return refuse(QStringLiteral("The control target is not known."));
    const QString gatewayID = command.value(QStringLiteral("GatewayID")).toString();
    // The gateway must be a known device with DeviceTypeID 1. The band's OrganisationID is taken
    // from that device, not from the request.
    const QJsonObject gateway = SeedRecords::device(data, gatewayID);
    if (gateway.isEmpty() || gateway.value(QStringLiteral("DeviceTypeID")).toInt() != 1)
        return refuse(QStringLiteral("The gateway is not known."));

    // Editing starts from the stored band, so fields not rewritten below, such as ControlBandID
    // and IsEnabled, are kept.
    QJsonObject band = isEdit ? bands.at(index).toObject() : QJsonObject{};
    band.insert(QStringLiteral("ControlBand"), title);
    band.insert(QStringLiteral("TriggerTypeID"), trigger.toInt());
    band.insert(QStringLiteral("ControlTargetID"), target.toInt());
    band.insert(QStringLiteral("ControlTypeID"), kind.type);
    band.insert(QStringLiteral("GatewayID"), gatewayID);
    band.insert(QStringLiteral("OrganisationID"), gateway.value(QStringLiteral("OrganisationID")).toInt());
    // Both headers are cleared first so that changing the target drops the old header; only the
    // new target's header is set again.
    band.remove(QStringLiteral("PeripheralHeader"));
    band.remove(QStringLiteral("WSNHeader"));

    if (target.toInt() == 2) {
        const QJsonValue peripheral = command.value(QStringLiteral("PeripheralHeader"))
                                          .toObject()
                                          .value(QStringLiteral("PeripheralID"));
        if (!isWhole(peripheral) || !exists(data, QStringLiteral("controlPeripherals"),
                                            QStringLiteral("ControlPeripheralID"), peripheral))
            return refuse(QStringLiteral("The peripheral is not known."));
        // The peripheral name is stored as it reads at write time.
        band.insert(QStringLiteral("PeripheralHeader"),
                    QJsonObject{{QStringLiteral("PeripheralID"), peripheral},
                                {QStringLiteral("Peripheral"),
                                 SeedRecords::textOf(data, QStringLiteral("controlPeripherals"),
                                                     QStringLiteral("ControlPeripheralID"), peripheral,
                                                     QStringLiteral("Peripheral"))}});
    } else if (target.toInt() == 4) {
        const QString deviceID = command.value(QStringLiteral("WSNHeader"))
                                     .toObject()
                                     .value(QStringLiteral("DeviceID"))
                                     .toString();
        // Any known device is accepted here; its device type is not checked.
        if (deviceID.isEmpty() || SeedRecords::device(data, deviceID).isEmpty())
            return refuse(QStringLiteral("The WSN device is not known."));
        band.insert(QStringLiteral("WSNHeader"), QJsonObject{{QStringLiteral("DeviceID"), deviceID}});
    }

    QJsonArray notifications;
    QJsonArray schedules;
    // Stored notification triggers are reduced to their ids, and each id must exist. Triggers
    // other than 2 and 3 store both lists empty.
    if (trigger.toInt() == 2) {
        for (const QJsonValue& entry : command.value(QStringLiteral("NotificationTriggers")).toArray()) {
            const QJsonValue id = entry.toObject().value(QStringLiteral("NotificationBandID"));
            if (!isWhole(id) ||
                !exists(data, QStringLiteral("notifications"), QStringLiteral("NotificationBandID"), id))
                return refuse(QStringLiteral("A notification band is not known."));
            notifications.append(QJsonObject{{QStringLiteral("NotificationBandID"), id}});
        }
    } else if (trigger.toInt() == 3) {
        QString error;
        const auto stored =
            storedSchedules(command.value(QStringLiteral("ScheduleTriggers")).toArray(), bands, error);
        if (!stored)
            return refuse(error);
        schedules = *stored;
    }
    band.insert(QStringLiteral("NotificationTriggers"), notifications);
    band.insert(QStringLiteral("ScheduleTriggers"), schedules);

    const QJsonValue commandID = command.value(QStringLiteral("ControlCommandID"));
    const QJsonObject template_ = SeedRecords::find(data, QStringLiteral("controlCommands"),
                                                    QStringLiteral("ControlCommandID"), commandID);
    // The template must exist, belong to this route's type and list the chosen target among its
    // ControlTargetIDs. The command text is copied from the template.
    if (!isWhole(commandID) || template_.isEmpty() ||
        template_.value(QStringLiteral("ControlTypeID")).toInt() != kind.type ||
        !template_.value(QStringLiteral("ControlTargetIDs")).toArray().contains(target.toInt()))
        return refuse(QStringLiteral("The command is not known for this target and type."));
    band.insert(QStringLiteral("ControlCommandID"), commandID.toInt());
    band.insert(QStringLiteral("ControlCommand"), template_.value(QStringLiteral("ControlCommand")));
    // Kind fields are copied without checks. A key absent from the command is undefined, so on
    // edit insert removes the old value.
    for (const QString& key : kindKeys(kind.type))
        band.insert(key, command.value(key));

    if (isEdit) {
        bands.replace(index, band);
    } else {
        // A new id is the current maximum plus one: ids 1 and 3 give 4, and an empty collection
        // gives 1. Deleting the highest band frees its id for reuse. New bands start enabled.
        int highest = 0;
        for (const QJsonValue& existing : bands)
            highest = std::max(highest, existing.toObject().value(QStringLiteral("ControlBandID")).toInt());
        band.insert(QStringLiteral("ControlBandID"), highest + 1);
        band.insert(QStringLiteral("IsEnabled"), true);
        bands.append(band);
    }
    // Writes back the whole modified copy; this is the only point where alterBand changes data.
    data.insert(Bands, bands);
    return StandInServer::envelope(true, QStringLiteral("Success"));
}

// Registers a route that answers with only the id and name of each record. The collection is read
// on every request, so later changes show up, and the request body is ignored.
void setLookup(StandInServer& server, const QString& path, const QString& collection, const QString& idKey,
               const QString& nameKey)
{
    server.setHandler(path, [&server, collection, idKey, nameKey](const RecordedRequest&) {
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(server.data(), collection)) {
            const QJsonObject record = entry.toObject();
            list.append(QJsonObject{{idKey, record.value(idKey)}, {nameKey, record.value(nameKey)}});
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}

} // namespace

void installControlBandDetailHandlers(StandInServer& server)
{
    setLookup(server, QStringLiteral("/GetControlTriggers"), QStringLiteral("controlTriggerTypes"),
              QStringLiteral("TriggerTypeID"), QStringLiteral("TriggerType"));
    setLookup(server, QStringLiteral("/GetControlTargets"), QStringLiteral("controlTargets"),
              QStringLiteral("ControlTargetID"), QStringLiteral("ControlTarget"));
    setLookup(server, QStringLiteral("/GetControlTypes"), QStringLiteral("controlTypes"),
              QStringLiteral("ControlTypeID"), QStringLiteral("ControlType"));
    setLookup(server, QStringLiteral("/GetControlScheduleTypes"), QStringLiteral("controlScheduleTypes"),
              QStringLiteral("ScheduleTypeID"), QStringLiteral("ScheduleType"));
    setLookup(server, QStringLiteral("/GetControlPeripherals"), QStringLiteral("controlPeripherals"),
              QStringLiteral("ControlPeripheralID"), QStringLiteral("Peripheral"));

    server.setHandler(QStringLiteral("/GetTemplateCommands"), [&server](const RecordedRequest& request) {
        const QJsonObject body = request.json();
        const QJsonValue target = body.value(QStringLiteral("ControlTargetID"));
        const QJsonValue type = body.value(QStringLiteral("ControlTypeID"));
        // Both values must be whole numbers. The reply lists the templates whose type matches and
        // whose ControlTargetIDs contain the target.
        if (!isWhole(target) || !isWhole(type))
            return StandInServer::envelope(false, QStringLiteral("A control target and type are required."));
        QJsonArray list;
        for (const QJsonValue& entry :
             SeedRecords::collection(server.data(), QStringLiteral("controlCommands"))) {
            const QJsonObject command = entry.toObject();
            if (command.value(QStringLiteral("ControlTypeID")).toInt() != type.toInt() ||
                !command.value(QStringLiteral("ControlTargetIDs")).toArray().contains(target.toInt()))
                continue;
            list.append(QJsonObject{
                {QStringLiteral("ControlCommandID"), command.value(QStringLiteral("ControlCommandID"))},
                {QStringLiteral("ControlCommand"), command.value(QStringLiteral("ControlCommand"))}});
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    // Each kind is captured by value, so its three lambdas keep their own copy of its paths and
    // keys.
    for (const Kind& kind : kinds()) {
        server.setHandler(kind.detailPath, [&server, kind](const RecordedRequest& request) {
            const QJsonValue id = request.json().value(QStringLiteral("ControlBandID"));
            const QJsonArray bands = SeedRecords::collection(server.data(), Bands);
            // A non-whole id is treated the same as an unknown one.
            const int index = isWhole(id) ? indexOfBand(bands, id.toInt()) : -1;
            if (index < 0)
                return StandInServer::envelope(false, QStringLiteral("The control band does not exist."));
            const QJsonObject band = bands.at(index).toObject();
            // The detail route of one type refuses bands of another type, just as edit does.
            if (band.value(QStringLiteral("ControlTypeID")).toInt() != kind.type)
                return StandInServer::envelope(
                    false, QStringLiteral("The control band is of another control type."));
            return StandInServer::envelope(true, QStringLiteral("Success"),
                                           QJsonObject{{kind.detailsKey, details(server.data(), band)}});
        });
        server.setHandler(kind.createPath, [&server, kind](const RecordedRequest& request) {
            return alterBand(server, kind, false, request);
        });
        server.setHandler(kind.editPath, [&server, kind](const RecordedRequest& request) {
            return alterBand(server, kind, true, request);
        });
    }

    // Removes the band whatever its type; the envelope reports only whether the id was found.
    server.setHandler(QStringLiteral("/DeleteControlBand"), [&server](const RecordedRequest& request) {
        const QJsonValue id = request.json().value(QStringLiteral("ControlBandID"));
        QJsonArray bands = SeedRecords::collection(server.data(), Bands);
        const int index = isWhole(id) ? indexOfBand(bands, id.toInt()) : -1;
        if (index < 0)
            return StandInServer::envelope(false, QStringLiteral("The control band does not exist."));
        bands.removeAt(index);
        server.data().insert(Bands, bands);
        return StandInServer::envelope(true, QStringLiteral("Success"));
    });

    // Flips IsEnabled of each listed band and reports each sent id in order, with Status false
    // when it is unknown. A band without IsEnabled reads as false and becomes true. A duplicated
    // id is flipped twice and ends where it began. A non-number id such as "7" is reported as 0
    // with Status false, and the envelope is a success even when no id matched.
    server.setHandler(QStringLiteral("/EnableDisableControlBand"), [&server](const RecordedRequest& request) {
        const QJsonValue ids = request.json().value(QStringLiteral("ControlBandIDs"));
        if (!ids.isArray())
            return StandInServer::envelope(false, QStringLiteral("No control bands were received."));
        QJsonArray bands = SeedRecords::collection(server.data(), Bands);
        QJsonArray results;
        for (const QJsonValue& id : ids.toArray()) {
            const int index = isWhole(id) ? indexOfBand(bands, id.toInt()) : -1;
            if (index >= 0) {
                QJsonObject band = bands.at(index).toObject();
                band.insert(QStringLiteral("IsEnabled"), !band.value(QStringLiteral("IsEnabled")).toBool());
                bands.replace(index, band);
            }
            results.append(QJsonObject{{QStringLiteral("ControlBandID"), id.toInt()},
                                       {QStringLiteral("Status"), index >= 0}});
        }
        server.data().insert(Bands, bands);
        return StandInServer::envelope(true, QStringLiteral("Success"), results);
    });
}
