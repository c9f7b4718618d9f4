/*
 * Fetches the details of one control band and turns the JSON reply into the record for the band's
 * control type. SendRequest picks the server path from the type given at construction.
 * ProcessReply reads the fields common to every band through ParseControlObject, copies them into
 * the kind record, adds that type's own fields and emits that type's ready signal. A failed reply
 * goes out through GetDetailsError instead. Every JSON read goes through readInt, readText and
 * readBool, which give 0, an empty string or false for a missing or mistyped value rather than
 * failing.
 */
#include "api/workers/controlbands/GetControlBandDetailWorker.h"

#include <QJsonArray>
#include <QMetaObject>

#include <cmath>
#include <limits>

namespace {

// The message sent with every successful ready signal.
const QString Success = QStringLiteral("Success");

// Accepts only a JSON number that is finite, whole and within int range, and gives 0 for anything
// else. For example, 3.0 gives 3, while 3.5, 1e10 and the string "3" each give 0.
int readInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range test has to come before the cast, because converting a double outside int range to
    // int is undefined behaviour.
    if (!std::isfinite(number) || std::floor(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return 0;
    return int(number);
}

// A number or other non-string gives an empty string, not its text form.
QString readText(const QJsonValue& value)
{
    return value.isString() ? value.toString() : QString();
}

// Only a JSON true gives true; a missing value, null, 1 or the string "true" all give false.
bool readBool(const QJsonValue& value)
{
    return value.isBool() && value.toBool();
}

// Pairs a control type's request path with the key that holds that type's details inside the
// reply's info object.
struct DetailPath {
    const char* path;
    const char* detailsKey;
};

// Finds a type's row by its offset from CTRL_TYPE_IO. The rows must therefore follow the enum's
// values in order, one per value, from CTRL_TYPE_IO to CTRL_TYPE_SUNSYNK_DEYE.
const DetailPath* pathOf(enCTRL_TYPES type)
{
    static const DetailPath paths[] = {
        {"/GetIOControlBandDetails", "IOControlBandDetails"},
        {"/GetConfControlBandDetails", "ConfControlBandDetails"},
        {"/GetTimeControlBandDetails", "TimeControlBandDetails"},
        {"/GetRFControlBandDetails", "RFControlBandDetails"},
        {"/SunSynkControl/GetSunSynkControlBandDetails", "SunSynkControlBandDetails"},
    };
    // Any type outside that range gets nullptr, so no caller indexes past the five rows.
    if (type < CTRL_TYPE_IO || type > CTRL_TYPE_SUNSYNK_DEYE)
        return nullptr;
    return &paths[type - CTRL_TYPE_IO];
}

// All five kind records take ControlCommandID and ControlCommand under these same keys, so one
// template fills them for every kind.
template <typename Kind> void readCommand(const QJsonObject& details, Kind& record)
{
    record.ControlCommandID = readInt(details.value(QStringLiteral("ControlCommandID")));
    record.ControlCommand = readText(details.value(QStringLiteral("ControlCommand")));
}

} // namespace

GetControlBandDetailWorker::GetControlBandDetailWorker(QObject* parent, enCTRL_TYPES type)
    : ManagementAPIWorker(parent)
    , controlType(type)
{
    // The band record types are registered as Qt meta-types here, before any of them is carried by
    // this worker's signals.
    registerControlBandMetaTypes();
}

void GetControlBandDetailWorker::SendRequest()
{
    if (const DetailPath* path = pathOf(controlType)) {
        sendTo(QString::fromLatin1(path->path));
        return;
    }
    // The error is posted through the event loop, so it is delivered only while a loop is running
    // and this worker still exists.
    QMetaObject::invokeMethod(
        this, [this] { emit GetDetailsError(QStringLiteral("An invalid type was received.")); },
        Qt::QueuedConnection);
}

void GetControlBandDetailWorker::ProcessReply(QString reply)
{
    // The base call runs first because replySucceeded, message and info are all read right after
    // it.
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        // The error text passes through readText, so a message that is not a string gives an empty
        // error text.
        emit GetDetailsError(readText(message));
        return;
    }
    const DetailPath* path = pathOf(controlType);
    // With no path for the type, the method returns without emitting anything.
    if (!path)
        return;
    // A missing info object or details key gives an empty object. Every field then reads as 0,
    // empty or false, and the ready signal still reports true.
    const QJsonObject details = info.toObject().value(QLatin1String(path->detailsKey)).toObject();
    const stCTRL_OBJECT common = ParseControlObject(details);

    switch (controlType) {
    case CTRL_TYPE_IO: {
        const stCTRL_IO_KEYS keys;
        stCTRL_IO_OBJECT record;
        // Assigns the common fields into the record's base part; the kind-specific fields keep
        // their defaults until they are set below.
        static_cast<stCTRL_OBJECT&>(record) = common;
        readCommand(details, record);
        record.IOMask = readInt(details.value(keys.IOMask));
        record.IOState = readBool(details.value(keys.IOState));
        emit IOControlBandDetailsReady(true, record, Success);
        break;
    }
    case CTRL_TYPE_CONFIG: {
        const stCTRL_CONF_KEYS keys;
        stCTRL_CONF_OBJECT record;
        static_cast<stCTRL_OBJECT&>(record) = common;
        readCommand(details, record);
        record.CommandData = readText(details.value(keys.CommandData));
        emit ConfControlBandDetailsReady(true, record, Success);
        break;
    }
    case CTRL_TYPE_TIME: {
        const stCTRL_TIME_KEYS keys;
        stCTRL_TIME_OBJECT record;
        static_cast<stCTRL_OBJECT&>(record) = common;
        readCommand(details, record);
        // Time bands carry the IO mask and state of IO bands plus a Timestamp text.
        record.IOMask = readInt(details.value(keys.IOMask));
        record.IOState = readBool(details.value(keys.IOState));
        record.Timestamp = readText(details.value(keys.Timestamp));
        emit TimeControlBandDetailsReady(true, record, Success);
        break;
    }
    case CTRL_TYPE_RF: {
        const stCTRL_RF_KEYS keys;
        stCTRL_RF_OBJECT record;
        static_cast<stCTRL_OBJECT&>(record) = common;
        readCommand(details, record);
        record.CommandData = readText(details.value(keys.CommandData));
        emit RFControlBandDetailsReady(true, record, Success);
        break;
    }
    case CTRL_TYPE_SUNSYNK_DEYE: {
        const stCTRL_SUNSYNCDEYE_KEYS keys;
        stCTRL_SUNSYNCDEYE_OBJECT record;
        static_cast<stCTRL_OBJECT&>(record) = common;
        readCommand(details, record);
        record.CommandData = readText(details.value(keys.CommandData));
        emit SunSynkDeyeControlBandDetailsReady(true, record, Success);
        break;
    }
    }
}

// Reads the fields every band has, then only the trigger list chosen by TriggerTypeID and only the
// header chosen by ControlTargetID. A list or header stored under any other key is ignored. For
// example, a band with a trigger type that is neither notifications nor schedules comes back with
// both trigger lists empty.
stCTRL_OBJECT GetControlBandDetailWorker::ParseControlObject(QJsonObject details)
{
    const stCTRL_JSON_KEYS keys;
    stCTRL_OBJECT record;
    record.ControlBandID = readInt(details.value(keys.ControlBandID));
    record.ControlBand = readText(details.value(keys.ControlBand));
    record.TriggerTypeID = readInt(details.value(keys.TriggerTypeID));
    record.TriggerType = readText(details.value(keys.TriggerType));
    record.OrganisationID = readInt(details.value(keys.OrganisationID));
    record.Organisation = readText(details.value(keys.Organisation));
    record.GatewayID = readText(details.value(keys.GatewayID));
    record.GatewayName = readText(details.value(keys.GatewayName));
    record.ControlTargetID = readInt(details.value(keys.ControlTargetID));
    record.ControlTarget = readText(details.value(keys.ControlTarget));
    record.ControlTypeID = readInt(details.value(keys.ControlTypeID));
    record.ControlType = readText(details.value(keys.ControlType));

    if (record.TriggerTypeID == CTRL_TRIGGER_NOTIFICATIONS) {
        const stCTRL_NOTIF_TRIGGER_KEYS notifKeys;
        // A missing or non-array value gives an empty array, so the loop runs zero times. A
        // non-object element becomes an empty object whose fields read as 0, empty and false.
        for (const QJsonValue& element : details.value(keys.NotificationTriggers).toArray()) {
            const QJsonObject object = element.toObject();
            stCTRL_NOTIF_TRIGGER trigger;
            trigger.NotificationBandID = readInt(object.value(notifKeys.NotificationBandID));
            trigger.Title = readText(object.value(notifKeys.Title));
            trigger.Organisation = readText(object.value(notifKeys.Organisation));
            trigger.Hysteresis = readInt(object.value(notifKeys.Hysteresis));
            trigger.Ignore = readInt(object.value(notifKeys.Ignore));
            trigger.NotificationType = readText(object.value(notifKeys.NotificationType));
            trigger.IsEnabled = readBool(object.value(notifKeys.IsEnabled));
            record.NotificationTriggers.append(trigger);
        }
    } else if (record.TriggerTypeID == CTRL_TRIGGER_SCHEDULES) {
        const stCTRL_SCHEDULE_TRIGGER_KEYS scheduleKeys;
        const stCTRL_ONCEOFF_KEYS onceOffKeys;
        const stCTRL_DAILY_KEYS dailyKeys;
        const stCTRL_WEEKLY_KEYS weeklyKeys;
        for (const QJsonValue& element : details.value(keys.ScheduleTriggers).toArray()) {
            const QJsonObject object = element.toObject();
            stCTRL_SCHEDULE_TRIGGER trigger;
            trigger.ScheduleTypeID = readInt(object.value(scheduleKeys.ScheduleTypeID));
            trigger.Type = readText(object.value(scheduleKeys.Type));
            trigger.ControlScheduleID = readInt(object.value(scheduleKeys.ControlScheduleID));
            // Only the schedule list that matches ScheduleTypeID is read; any other type leaves
            // all three lists empty.
            switch (trigger.ScheduleTypeID) {
            case CTRL_SCHEDULE_ONCE_OFF:
                for (const QJsonValue& entryValue : object.value(scheduleKeys.OnceOffSchedules).toArray()) {
                    const QJsonObject entry = entryValue.toObject();
                    // The values are given in the order the entry type takes them: time text,
                    // enabled flag, then id.
                    trigger.OnceOffSchedules.append({readText(entry.value(onceOffKeys.Timestamp)),
                                                     readBool(entry.value(onceOffKeys.IsEnabled)),
                                                     readInt(entry.value(onceOffKeys.OnceOffScheduleID))});
                }
                break;
            case CTRL_SCHEDULE_DAILY:
                for (const QJsonValue& entryValue : object.value(scheduleKeys.DailySchedules).toArray()) {
                    const QJsonObject entry = entryValue.toObject();
                    trigger.DailySchedules.append({readText(entry.value(dailyKeys.TimeOfDay)),
                                                   readBool(entry.value(dailyKeys.IsEnabled)),
                                                   readInt(entry.value(dailyKeys.DailyScheduleID))});
                }
                break;
            case CTRL_SCHEDULE_WEEKLY:
                for (const QJsonValue& entryValue : object.value(scheduleKeys.WeeklySchedules).toArray()) {
                    const QJsonObject entry = entryValue.toObject();
                    // Weekly entries read Day as a whole number first, then the time of day, the
                    // enabled flag and the id.
                    trigger.WeeklySchedules.append({readInt(entry.value(weeklyKeys.Day)),
                                                    readText(entry.value(weeklyKeys.TimeOfDay)),
                                                    readBool(entry.value(weeklyKeys.IsEnabled)),
                                                    readInt(entry.value(weeklyKeys.WeeklyScheduleID))});
                }
                break;
            default:
                break;
            }
            // The trigger is appended even when its schedule type matched no case.
            record.ScheduleTriggers.append(trigger);
        }
    }

    // These header keys are literal strings rather than members of a keys struct. PeripheralID is
    // read as a number, while the WSN DeviceID below is read as text.
    if (record.ControlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL) {
        const QJsonObject header = details.value(keys.PeripheralHeader).toObject();
        record.PeripheralHeader.PeripheralID = readInt(header.value(QStringLiteral("PeripheralID")));
        record.PeripheralHeader.Peripheral = readText(header.value(QStringLiteral("Peripheral")));
    } else if (record.ControlTargetID == CTRL_TARGET_WSN_DEVICE) {
        const QJsonObject header = details.value(keys.WSNHeader).toObject();
        record.WSNHeader.DeviceID = readText(header.value(QStringLiteral("DeviceID")));
        record.WSNHeader.Name = readText(header.value(QStringLiteral("Name")));
    }
    return record;
}
