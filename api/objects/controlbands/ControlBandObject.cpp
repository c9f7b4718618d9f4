/*
 * Builds the JSON bodies of the control band requests. toJsonObject writes the fields every
 * control type shares, with the trigger list chosen by the trigger type and the header chosen by
 * the target. Each Alter class copies its own object into the shared record, adds its command
 * fields and wraps the result under its own key beside UserEmail and Reason. Editing adds the ids
 * of the band, its schedules and their entries; the delete, enable/disable and detail bodies are
 * flat objects.
 */
#include "api/objects/controlbands/ControlBandObject.h"

#include "api/ApiSettings.h"
#include "api/RequestObject.h"

#include <QJsonArray>

namespace {

// Each trigger becomes an object holding only its NotificationBandID, in the list's order; an
// empty list gives an empty array.
QJsonArray notificationTriggersJson(const QList<stCTRL_NOTIF_TRIGGER>& triggers)
{
    const stCTRL_NOTIF_TRIGGER_KEYS keys;
    QJsonArray array;
    for (const stCTRL_NOTIF_TRIGGER& trigger : triggers)
        array.append(QJsonObject{{keys.NotificationBandID, trigger.NotificationBandID}});
    return array;
}

// One object per schedule trigger, each carrying its type and, when editing, its
// ControlScheduleID.
QJsonArray scheduleTriggersJson(const QList<stCTRL_SCHEDULE_TRIGGER>& triggers, bool isEdit)
{
    const stCTRL_SCHEDULE_TRIGGER_KEYS keys;
    const stCTRL_ONCEOFF_KEYS onceOffKeys;
    const stCTRL_DAILY_KEYS dailyKeys;
    const stCTRL_WEEKLY_KEYS weeklyKeys;
    QJsonArray array;
    for (const stCTRL_SCHEDULE_TRIGGER& trigger : triggers) {
        QJsonObject schedule{{keys.ScheduleTypeID, trigger.ScheduleTypeID}};
        if (isEdit)
            schedule.insert(keys.ControlScheduleID, trigger.ControlScheduleID);
        QJsonArray entries;
        // Only the entry list matching the trigger's type is written; the trigger's other two
        // lists are ignored even when filled.
        switch (trigger.ScheduleTypeID) {
        case CTRL_SCHEDULE_ONCE_OFF:
            for (const stCTRL_ONCEOFF_SCHEDULE& entry : trigger.OnceOffSchedules) {
                QJsonObject object{{onceOffKeys.Timestamp, entry.Timestamp},
                                   {onceOffKeys.IsEnabled, entry.IsEnabled}};
                // Entry ids go out only when editing, as with the schedule's own id.
                if (isEdit)
                    object.insert(onceOffKeys.OnceOffScheduleID, entry.OnceOffScheduleID);
                entries.append(object);
            }
            schedule.insert(keys.OnceOffSchedules, entries);
            break;
        case CTRL_SCHEDULE_DAILY:
            for (const stCTRL_DAILY_SCHEDULE& entry : trigger.DailySchedules) {
                QJsonObject object{{dailyKeys.TimeOfDay, entry.TimeOfDay},
                                   {dailyKeys.IsEnabled, entry.IsEnabled}};
                if (isEdit)
                    object.insert(dailyKeys.DailyScheduleID, entry.DailyScheduleID);
                entries.append(object);
            }
            schedule.insert(keys.DailySchedules, entries);
            break;
        case CTRL_SCHEDULE_WEEKLY:
            for (const stCTRL_WEEKLY_SCHEDULE& entry : trigger.WeeklySchedules) {
                QJsonObject object{{weeklyKeys.Day, entry.Day},
                                   {weeklyKeys.TimeOfDay, entry.TimeOfDay},
                                   {weeklyKeys.IsEnabled, entry.IsEnabled}};
                if (isEdit)
                    object.insert(weeklyKeys.WeeklyScheduleID, entry.WeeklyScheduleID);
                entries.append(object);
            }
            schedule.insert(keys.WeeklySchedules, entries);
            break;
        // A type outside the three handled ones still yields a schedule object, but with no entry
        // array at all.
        default:
            break;
        }
        array.append(schedule);
    }
    return array;
}

// Puts the command under commandKey beside UserEmail and Reason; Reason is written even when
// empty, unlike the enable/disable body.
QString alterBody(const QString& commandKey, const QJsonObject& command, const QString& userEmail,
                  const QString& reason)
{
    return indentedJson(QJsonObject{
        {commandKey, command}, {QStringLiteral("UserEmail"), userEmail}, {QStringLiteral("Reason"), reason}});
}

} // namespace

ControlBandObject::ControlBandObject(QObject* parent, bool isEdit)
    : QObject(parent)
    , isEdit(isEdit)
{
}

QJsonObject ControlBandObject::toJsonObject() const
{
    const stCTRL_JSON_KEYS keys;
    QJsonObject object{{keys.ControlBand, record.ControlBand},
                       {keys.TriggerTypeID, record.TriggerTypeID},
                       {keys.GatewayID, record.GatewayID},
                       {keys.ControlTargetID, record.ControlTargetID}};
    // ControlBandID goes out only when editing; a create body has none.
    if (isEdit)
        object.insert(keys.ControlBandID, record.ControlBandID);
    // A trigger type other than notifications or schedules writes neither trigger list.
    if (record.TriggerTypeID == CTRL_TRIGGER_NOTIFICATIONS)
        object.insert(keys.NotificationTriggers, notificationTriggersJson(record.NotificationTriggers));
    else if (record.TriggerTypeID == CTRL_TRIGGER_SCHEDULES)
        object.insert(keys.ScheduleTriggers, scheduleTriggersJson(record.ScheduleTriggers, isEdit));
    // Likewise only a gateway peripheral or WSN device target gets a header, each holding one id;
    // any other target gets none.
    if (record.ControlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL)
        object.insert(keys.PeripheralHeader,
                      QJsonObject{{QStringLiteral("PeripheralID"), record.PeripheralHeader.PeripheralID}});
    else if (record.ControlTargetID == CTRL_TARGET_WSN_DEVICE)
        object.insert(keys.WSNHeader, QJsonObject{{QStringLiteral("DeviceID"), record.WSNHeader.DeviceID}});
    return object;
}

AlterIOControlBandObject::AlterIOControlBandObject(QObject* parent, bool isEdit)
    : ControlBandObject(parent, isEdit)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString AlterIOControlBandObject::toJson()
{
    // Overwrites the shared record with the common part of IOObject, so a control object set
    // earlier through setControlObject is lost; this is why toJson is not const.
    setControlObject(IOObject);
    const stCTRL_IO_KEYS keys;
    QJsonObject command = toJsonObject();
    // The command fields are added after the common ones, into the same inner object.
    command.insert(keys.ControlCommandID, IOObject.ControlCommandID);
    command.insert(keys.IOMask, IOObject.IOMask);
    command.insert(keys.IOState, IOObject.IOState);
    return alterBody(QStringLiteral("IOControlObject"), command, UserEmail, Reason);
}

AlterConfigControlBandObject::AlterConfigControlBandObject(QObject* parent, bool isEdit)
    : ControlBandObject(parent, isEdit)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString AlterConfigControlBandObject::toJson()
{
    // As with the IO body, the record is taken from ConfObject before the common fields are read.
    setControlObject(ConfObject);
    const stCTRL_CONF_KEYS keys;
    QJsonObject command = toJsonObject();
    command.insert(keys.ControlCommandID, ConfObject.ControlCommandID);
    command.insert(keys.CommandData, ConfObject.CommandData);
    return alterBody(QStringLiteral("ConfigControlObject"), command, UserEmail, Reason);
}

AlterTimeControlBandObject::AlterTimeControlBandObject(QObject* parent, bool isEdit)
    : ControlBandObject(parent, isEdit)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString AlterTimeControlBandObject::toJson()
{
    // The time body carries the IO mask and state and also a timestamp.
    setControlObject(TimeObject);
    const stCTRL_TIME_KEYS keys;
    QJsonObject command = toJsonObject();
    command.insert(keys.ControlCommandID, TimeObject.ControlCommandID);
    command.insert(keys.IOMask, TimeObject.IOMask);
    command.insert(keys.IOState, TimeObject.IOState);
    command.insert(keys.Timestamp, TimeObject.Timestamp);
    return alterBody(QStringLiteral("TimeControlObject"), command, UserEmail, Reason);
}

AlterRFControlBandObject::AlterRFControlBandObject(QObject* parent, bool isEdit)
    : ControlBandObject(parent, isEdit)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString AlterRFControlBandObject::toJson()
{
    // The record comes from RFObject; the command data follows the common fields.
    setControlObject(RFObject);
    const stCTRL_RF_KEYS keys;
    QJsonObject command = toJsonObject();
    command.insert(keys.ControlCommandID, RFObject.ControlCommandID);
    command.insert(keys.CommandData, RFObject.CommandData);
    return alterBody(QStringLiteral("RFControlObject"), command, UserEmail, Reason);
}

AlterSunSynkDeyeControlBandObject::AlterSunSynkDeyeControlBandObject(QObject* parent, bool isEdit)
    : ControlBandObject(parent, isEdit)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString AlterSunSynkDeyeControlBandObject::toJson()
{
    // The wrapping key is SunSynkControlObject, not the class's full name.
    setControlObject(SunSynkDeyeObject);
    const stCTRL_SUNSYNCDEYE_KEYS keys;
    QJsonObject command = toJsonObject();
    command.insert(keys.ControlCommandID, SunSynkDeyeObject.ControlCommandID);
    command.insert(keys.CommandData, SunSynkDeyeObject.CommandData);
    return alterBody(QStringLiteral("SunSynkControlObject"), command, UserEmail, Reason);
}

DeleteControlBandObject::DeleteControlBandObject(QObject* parent)
    : QObject(parent)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString DeleteControlBandObject::toJson() const
{
    // A flat body: the band id, 0 when never set, with the user's address and reason.
    return indentedJson(QJsonObject{{QStringLiteral("ControlBandID"), ControlBandID},
                                    {QStringLiteral("UserEmail"), UserEmail},
                                    {QStringLiteral("Reason"), Reason}});
}

EnableDisableControlBandObject::EnableDisableControlBandObject(QObject* parent)
    : QObject(parent)
    , UserEmail(ApiSettings::instance().errorEmail())
{
}

QString EnableDisableControlBandObject::toJson() const
{
    // Ids go out in the order they were added; duplicates are kept.
    QJsonArray ids;
    for (int id : ControlBandIDs)
        ids.append(id);
    QJsonObject body{{QStringLiteral("UserEmail"), UserEmail}, {QStringLiteral("ControlBandIDs"), ids}};
    // An empty Reason leaves the key out rather than sending an empty text.
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(body);
}

GetControlBandDetailsObject::GetControlBandDetailsObject(QObject* parent)
    : QObject(parent)
{
}

QString GetControlBandDetailsObject::toJson() const
{
    // The only field; 0 when setControlBandID was never called.
    return indentedJson(QJsonObject{{QStringLiteral("ControlBandID"), ControlBandID}});
}

GetControlCommandsObject::GetControlCommandsObject(QObject* parent)
    : QObject(parent)
{
}

QString GetControlCommandsObject::toJson() const
{
    // Both ids come from setTargetAndType and stay 0 until it is called.
    return indentedJson(QJsonObject{{QStringLiteral("ControlTargetID"), ControlTargetID},
                                    {QStringLiteral("ControlTypeID"), ControlTypeID}});
}
