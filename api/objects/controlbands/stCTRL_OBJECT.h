#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A control band: a command sent to a gateway, a gateway's peripheral or a WSN device whenever one of
// its linked notification bands fires or one of its schedules comes due. Fields carry the names of the
// JSON keys they travel under.

enum enCTRL_TYPES {
    CTRL_TYPE_IO = 1,
    CTRL_TYPE_CONFIG = 2,
    CTRL_TYPE_TIME = 3,
    CTRL_TYPE_RF = 4,
    CTRL_TYPE_SUNSYNK_DEYE = 5,
};

// The control type that a type id of the server names. The enumeration has no room for an id it does not
// list (casting one would be undefined): such an id gives the value 0, which names no type, so that every
// reader of the type takes it as unknown.
inline enCTRL_TYPES controlTypeOf(int controlTypeID)
{
    if (controlTypeID < CTRL_TYPE_IO || controlTypeID > CTRL_TYPE_SUNSYNK_DEYE)
        return enCTRL_TYPES{};
    return static_cast<enCTRL_TYPES>(controlTypeID);
}

enum enCTRL_TRIGGER_TYPES {
    CTRL_TRIGGER_NONE = 1,
    CTRL_TRIGGER_NOTIFICATIONS = 2,
    CTRL_TRIGGER_SCHEDULES = 3,
};

// The server defines no target 3.
enum enCTRL_TARGETS {
    CTRL_TARGET_GATEWAY = 1,
    CTRL_TARGET_GATEWAY_PERIPHERAL = 2,
    CTRL_TARGET_WSN_DEVICE = 4,
};

enum enCTRL_SCHEDULE_TYPES {
    CTRL_SCHEDULE_ONCE_OFF = 1,
    CTRL_SCHEDULE_DAILY = 2,
    CTRL_SCHEDULE_WEEKLY = 3,
};

// The same for the trigger type, the target and the schedule type that an id of the server or of a lookup
// row names: an id the enumeration does not list gives 0, which every reader takes as no choice.
inline enCTRL_TRIGGER_TYPES triggerTypeOf(int triggerTypeID)
{
    if (triggerTypeID < CTRL_TRIGGER_NONE || triggerTypeID > CTRL_TRIGGER_SCHEDULES)
        return enCTRL_TRIGGER_TYPES{};
    return static_cast<enCTRL_TRIGGER_TYPES>(triggerTypeID);
}

inline enCTRL_TARGETS controlTargetOf(int controlTargetID)
{
    switch (controlTargetID) {
    case CTRL_TARGET_GATEWAY:
    case CTRL_TARGET_GATEWAY_PERIPHERAL:
    case CTRL_TARGET_WSN_DEVICE:
        return static_cast<enCTRL_TARGETS>(controlTargetID);
    default:
        return enCTRL_TARGETS{};
    }
}

inline enCTRL_SCHEDULE_TYPES scheduleTypeOf(int scheduleTypeID)
{
    if (scheduleTypeID < CTRL_SCHEDULE_ONCE_OFF || scheduleTypeID > CTRL_SCHEDULE_WEEKLY)
        return enCTRL_SCHEDULE_TYPES{};
    return static_cast<enCTRL_SCHEDULE_TYPES>(scheduleTypeID);
}

struct stCTRL_NOTIF_TRIGGER {
    int NotificationBandID = 0;
    QString Title;
    QString Organisation;
    int Hysteresis = 0;
    int Ignore = 0;
    QString NotificationType;
    bool IsEnabled = false;
};

struct stCTRL_ONCEOFF_SCHEDULE {
    QString Timestamp; // "yyyy-MM-dd hh:mm"
    bool IsEnabled = false;
    int OnceOffScheduleID = 0;
};

struct stCTRL_DAILY_SCHEDULE {
    QString TimeOfDay; // "hh:mm"
    bool IsEnabled = false;
    int DailyScheduleID = 0;
};

struct stCTRL_WEEKLY_SCHEDULE {
    int Day = 0; // 1 Sunday .. 7 Saturday
    QString TimeOfDay;
    bool IsEnabled = false;
    int WeeklyScheduleID = 0;
};

struct stCTRL_SCHEDULE_TRIGGER {
    int ScheduleTypeID = 0;
    QString Type;
    int ControlScheduleID = 0;
    QList<stCTRL_ONCEOFF_SCHEDULE> OnceOffSchedules;
    QList<stCTRL_DAILY_SCHEDULE> DailySchedules;
    QList<stCTRL_WEEKLY_SCHEDULE> WeeklySchedules;
};

struct stCTRL_PERIPHERAL_HEADER {
    int PeripheralID = 0;
    QString Peripheral;
};

struct stCTRL_WSN_HEADER {
    QString DeviceID;
    QString Name;
};

struct stCTRL_OBJECT {
    int ControlBandID = 0;
    int TriggerTypeID = 0;
    QString TriggerType;
    QString ControlBand;
    int OrganisationID = 0;
    QString Organisation;
    QString GatewayID;
    QString GatewayName;
    int ControlTargetID = 0;
    QString ControlTarget;
    int ControlTypeID = 0;
    QString ControlType;
    QList<stCTRL_NOTIF_TRIGGER> NotificationTriggers;
    QList<stCTRL_SCHEDULE_TRIGGER> ScheduleTriggers;
    stCTRL_PERIPHERAL_HEADER PeripheralHeader;
    stCTRL_WSN_HEADER WSNHeader;
};

// The kind records: the common part followed by the command fields of one control type. Copying one
// into an stCTRL_OBJECT keeps the common part.
struct stCTRL_IO_OBJECT : stCTRL_OBJECT {
    int ControlCommandID = 0;
    QString ControlCommand;
    int IOMask = 0;
    bool IOState = false;
};

struct stCTRL_CONF_OBJECT : stCTRL_OBJECT {
    int ControlCommandID = 0;
    QString ControlCommand;
    QString CommandData;
};

struct stCTRL_TIME_OBJECT : stCTRL_OBJECT {
    int ControlCommandID = 0;
    QString ControlCommand;
    int IOMask = 0;
    bool IOState = false;
    QString Timestamp; // time of day, "hh:mm:ss"
};

struct stCTRL_RF_OBJECT : stCTRL_OBJECT {
    int ControlCommandID = 0;
    QString ControlCommand;
    QString CommandData;
};

struct stCTRL_SUNSYNCDEYE_OBJECT : stCTRL_OBJECT {
    int ControlCommandID = 0;
    QString ControlCommand;
    QString CommandData;
};

// JSON key names, built as a local wherever a record is read or written.

struct stCTRL_JSON_KEYS {
    QString ControlBandID = QStringLiteral("ControlBandID");
    QString TriggerTypeID = QStringLiteral("TriggerTypeID");
    QString TriggerType = QStringLiteral("TriggerType");
    QString ControlBand = QStringLiteral("ControlBand");
    QString OrganisationID = QStringLiteral("OrganisationID");
    QString Organisation = QStringLiteral("Organisation");
    QString GatewayID = QStringLiteral("GatewayID");
    QString GatewayName = QStringLiteral("GatewayName");
    QString ControlTargetID = QStringLiteral("ControlTargetID");
    QString ControlTarget = QStringLiteral("ControlTarget");
    QString ControlTypeID = QStringLiteral("ControlTypeID");
    QString ControlType = QStringLiteral("ControlType");
    QString NotificationTriggers = QStringLiteral("NotificationTriggers");
    QString ScheduleTriggers = QStringLiteral("ScheduleTriggers");
    QString PeripheralHeader = QStringLiteral("PeripheralHeader");
    QString WSNHeader = QStringLiteral("WSNHeader");
};

struct stCTRL_NOTIF_TRIGGER_KEYS {
    QString NotificationBandID = QStringLiteral("NotificationBandID");
    QString Title = QStringLiteral("Title");
    QString Organisation = QStringLiteral("Organisation");
    QString Hysteresis = QStringLiteral("Hysteresis");
    QString Ignore = QStringLiteral("Ignore");
    QString NotificationType = QStringLiteral("NotificationType");
    QString IsEnabled = QStringLiteral("IsEnabled");
};

struct stCTRL_SCHEDULE_TRIGGER_KEYS {
    QString ScheduleTypeID = QStringLiteral("ScheduleTypeID");
    QString Type = QStringLiteral("Type");
    QString ControlScheduleID = QStringLiteral("ControlScheduleID");
    QString OnceOffSchedules = QStringLiteral("OnceOffSchedules");
    QString DailySchedules = QStringLiteral("DailySchedules");
    QString WeeklySchedules = QStringLiteral("WeeklySchedules");
};

struct stCTRL_ONCEOFF_KEYS {
    QString Timestamp = QStringLiteral("Timestamp");
    QString IsEnabled = QStringLiteral("IsEnabled");
    QString OnceOffScheduleID = QStringLiteral("OnceOffScheduleID");
};

struct stCTRL_DAILY_KEYS {
    QString TimeOfDay = QStringLiteral("TimeOfDay");
    QString IsEnabled = QStringLiteral("IsEnabled");
    QString DailyScheduleID = QStringLiteral("DailyScheduleID");
};

struct stCTRL_WEEKLY_KEYS {
    QString Day = QStringLiteral("Day");
    QString TimeOfDay = QStringLiteral("TimeOfDay");
    QString IsEnabled = QStringLiteral("IsEnabled");
    QString WeeklyScheduleID = QStringLiteral("WeeklyScheduleID");
};

struct stCTRL_IO_KEYS {
    QString ControlCommandID = QStringLiteral("ControlCommandID");
    QString ControlCommand = QStringLiteral("ControlCommand");
    QString IOMask = QStringLiteral("IOMask");
    QString IOState = QStringLiteral("IOState");
};

struct stCTRL_TIME_KEYS {
    QString ControlCommandID = QStringLiteral("ControlCommandID");
    QString ControlCommand = QStringLiteral("ControlCommand");
    QString IOMask = QStringLiteral("IOMask");
    QString IOState = QStringLiteral("IOState");
    QString Timestamp = QStringLiteral("Timestamp");
};

struct stCTRL_CONF_KEYS {
    QString ControlCommandID = QStringLiteral("ControlCommandID");
    QString ControlCommand = QStringLiteral("ControlCommand");
    QString CommandData = QStringLiteral("CommandData");
};

struct stCTRL_RF_KEYS {
    QString ControlCommandID = QStringLiteral("ControlCommandID");
    QString ControlCommand = QStringLiteral("ControlCommand");
    QString CommandData = QStringLiteral("CommandData");
};

struct stCTRL_SUNSYNCDEYE_KEYS {
    QString ControlCommandID = QStringLiteral("ControlCommandID");
    QString ControlCommand = QStringLiteral("ControlCommand");
    QString CommandData = QStringLiteral("CommandData");
};

Q_DECLARE_METATYPE(stCTRL_OBJECT)
Q_DECLARE_METATYPE(stCTRL_IO_OBJECT)
Q_DECLARE_METATYPE(stCTRL_CONF_OBJECT)
Q_DECLARE_METATYPE(stCTRL_TIME_OBJECT)
Q_DECLARE_METATYPE(stCTRL_RF_OBJECT)
Q_DECLARE_METATYPE(stCTRL_SUNSYNCDEYE_OBJECT)
Q_DECLARE_METATYPE(enCTRL_TYPES)
Q_DECLARE_METATYPE(enCTRL_TRIGGER_TYPES)
Q_DECLARE_METATYPE(enCTRL_TARGETS)
Q_DECLARE_METATYPE(enCTRL_SCHEDULE_TYPES)

// Registers the records and enumerations under their own names for queued connections and look-ups.
void registerControlBandMetaTypes();
