/*
 * Checks the exact JSON text that the control-band request objects produce. band() builds one
 * common record with every field filled, kindOf() copies that common part into a kind record and
 * sets its command, and each Alter... object is given the record, an e-mail and a reason before
 * its toJson() is compared with a literal body. The literals fix what the writer picks: keys
 * sorted at every level, four-space indents, a closing newline, IDs only when editing, one trigger
 * list chosen by TriggerTypeID and one header chosen by ControlTargetID. initTestCase sets
 * KUMBRA_ERROR_EMAIL and reloads ApiSettings first, and the preset e-mail row relies on that.
 */
#include "api/ApiSettings.h"
#include "api/objects/controlbands/ControlBandObject.h"

#include <QTest>

namespace {

// The address set on every body below except the preset row, whose UserEmail must come from the
// configured error address instead.
const QString Email = QStringLiteral("ann@example.invalid");

// Fills every common field, including names such as ControlTarget, Organisation and GatewayName
// that no expected body contains, so a writer that began to emit them would break the comparisons.
// Only the trigger and target IDs vary, because those two decide which list and which header a
// body carries: the bodies show trigger 2 choosing NotificationTriggers, 3 choosing
// ScheduleTriggers, and targets 2 and 4 choosing PeripheralHeader and WSNHeader.
stCTRL_OBJECT band(int trigger, int target)
{
    stCTRL_OBJECT record;
    record.ControlBandID = 81;
    record.ControlBand = QStringLiteral("Pump relay");
    record.TriggerTypeID = trigger;
    record.TriggerType = QStringLiteral("Notification");
    record.OrganisationID = 4;
    record.Organisation = QStringLiteral("Ridgeview");
    // Written as GatewayID in every kind body; one create row clears it to show that an empty ID
    // is still written, as an empty string.
    record.GatewayID = QStringLiteral("00A4C1384000");
    record.GatewayName = QStringLiteral("Ridgeview Gateway");
    record.ControlTargetID = target;
    record.ControlTarget = QStringLiteral("Gateway");
    record.ControlTypeID = 1;
    record.ControlType = QStringLiteral("IO");
    // Two linked bands; the expected bodies keep only each one's NotificationBandID, 101 then 102,
    // in list order.
    record.NotificationTriggers = {
        {101, QStringLiteral("Reservoir level low"), QStringLiteral("Ridgeview"), 5, 0,
         QStringLiteral("Email"), true},
        {102, QStringLiteral("Overflow"), QStringLiteral("Ridgeview"), 1, 2, QStringLiteral("SMS"), false}};
    // Type 2 writes DailySchedules; its entry's DailyScheduleID 3101 appears only in edit bodies,
    // and the Type text never appears.
    stCTRL_SCHEDULE_TRIGGER daily;
    daily.ScheduleTypeID = 2;
    daily.Type = QStringLiteral("Daily");
    daily.ControlScheduleID = 31;
    daily.DailySchedules = {{QStringLiteral("02:00"), true, 3101}};
    daily.OnceOffSchedules = {{QStringLiteral("2025-01-01 00:00"), false, 9}}; // not its type: never written
    // Type is left empty; type 3 writes WeeklySchedules with Day, IsEnabled, TimeOfDay and, when
    // editing, WeeklyScheduleID.
    stCTRL_SCHEDULE_TRIGGER weekly;
    weekly.ScheduleTypeID = 3;
    weekly.ControlScheduleID = 32;
    weekly.WeeklySchedules = {{2, QStringLiteral("22:00"), true, 3202}};
    // Type 1 writes OnceOffSchedules; the Timestamp text passes through unchanged.
    stCTRL_SCHEDULE_TRIGGER onceOff;
    onceOff.ScheduleTypeID = 1;
    onceOff.ControlScheduleID = 34;
    onceOff.OnceOffSchedules = {{QStringLiteral("2025-07-05 09:00"), true, 3401}};
    // The bodies keep this order in the ScheduleTriggers array, so the writer sorts keys but not
    // list entries.
    record.ScheduleTriggers = {daily, weekly, onceOff};
    // Only PeripheralID reaches a body, and only when ControlTargetID is 2.
    record.PeripheralHeader = {11, QStringLiteral("Relay Output 1")};
    // Only DeviceID reaches a body, and only when ControlTargetID is 4; target 1 and target 3
    // write neither header.
    record.WSNHeader = {QStringLiteral("00A4C13871DB"), QStringLiteral("Harbour Temp")};
    return record;
}

// Builds a kind record from a common one. The assignment through a base reference copies only the
// stCTRL_OBJECT part, so the fields the kind adds keep their default values until the caller sets
// them. Kind must derive from stCTRL_OBJECT for the cast to compile.
template <typename Kind> Kind kindOf(const stCTRL_OBJECT& common, int commandID)
{
    Kind record;
    static_cast<stCTRL_OBJECT&>(record) = common;
    record.ControlCommandID = commandID;
    // No expected body holds this name: bodies carry ControlCommandID only, so this text would
    // show up in a failed comparison if the name were ever written.
    record.ControlCommand = QStringLiteral("never written");
    return record;
}

// A trigger of any type with a daily entry attached. Rows pass types 0 and 4, and the bodies show
// such triggers written as ScheduleTypeID alone, plus ControlScheduleID on edit, with the daily
// entry dropped.
stCTRL_SCHEDULE_TRIGGER scheduleOfType(int type, int id)
{
    stCTRL_SCHEDULE_TRIGGER trigger;
    trigger.ScheduleTypeID = type;
    trigger.ControlScheduleID = id;
    trigger.DailySchedules = {{QStringLiteral("03:00"), true, 1}};
    return trigger;
}

// Create body for the IO kind with trigger 2 and target 2: no ControlBandID, NotificationTriggers
// but no ScheduleTriggers, a PeripheralHeader, and IOMask and IOState taken from the kind's own
// fields.
const char* const IOCreateNotifications = R"({
    "IOControlObject": {
        "ControlBand": "Pump relay",
        "ControlCommandID": 1,
        "ControlTargetID": 2,
        "GatewayID": "00A4C1384000",
        "IOMask": 3,
        "IOState": true,
        "NotificationTriggers": [
            {
                "NotificationBandID": 101
            },
            {
                "NotificationBandID": 102
            }
        ],
        "PeripheralHeader": {
            "PeripheralID": 11
        },
        "TriggerTypeID": 2
    },
    "Reason": "New Control Band",
    "UserEmail": "ann@example.invalid"
}
)";

// Edit body for the IO kind with trigger 3 and target 4: ControlBandID, each ControlScheduleID and
// each entry ID are present, the daily trigger carries no OnceOffSchedules, and the header is
// WSNHeader.
const char* const IOEditSchedulesWsn = R"({
    "IOControlObject": {
        "ControlBand": "Pump relay",
        "ControlBandID": 81,
        "ControlCommandID": 1,
        "ControlTargetID": 4,
        "GatewayID": "00A4C1384000",
        "IOMask": 3,
        "IOState": true,
        "ScheduleTriggers": [
            {
                "ControlScheduleID": 31,
                "DailySchedules": [
                    {
                        "DailyScheduleID": 3101,
                        "IsEnabled": true,
                        "TimeOfDay": "02:00"
                    }
                ],
                "ScheduleTypeID": 2
            },
            {
                "ControlScheduleID": 32,
                "ScheduleTypeID": 3,
                "WeeklySchedules": [
                    {
                        "Day": 2,
                        "IsEnabled": true,
                        "TimeOfDay": "22:00",
                        "WeeklyScheduleID": 3202
                    }
                ]
            },
            {
                "ControlScheduleID": 34,
                "OnceOffSchedules": [
                    {
                        "IsEnabled": true,
                        "OnceOffScheduleID": 3401,
                        "Timestamp": "2025-07-05 09:00"
                    }
                ],
                "ScheduleTypeID": 1
            }
        ],
        "TriggerTypeID": 3,
        "WSNHeader": {
            "DeviceID": "00A4C13871DB"
        }
    },
    "Reason": "Moved relay",
    "UserEmail": "ann@example.invalid"
}
)";

// Create body for the Time kind. Schedule triggers have no ControlScheduleID or entry IDs, the
// appended types 0 and 4 appear with ScheduleTypeID only, target 1 writes no header, and Timestamp
// sits beside an IOState left false.
const char* const TimeCreateSchedules = R"({
    "Reason": "New Control Band",
    "TimeControlObject": {
        "ControlBand": "Pump relay",
        "ControlCommandID": 6,
        "ControlTargetID": 1,
        "GatewayID": "00A4C1384000",
        "IOMask": 1,
        "IOState": false,
        "ScheduleTriggers": [
            {
                "DailySchedules": [
                    {
                        "IsEnabled": true,
                        "TimeOfDay": "02:00"
                    }
                ],
                "ScheduleTypeID": 2
            },
            {
                "ScheduleTypeID": 3,
                "WeeklySchedules": [
                    {
                        "Day": 2,
                        "IsEnabled": true,
                        "TimeOfDay": "22:00"
                    }
                ]
            },
            {
                "OnceOffSchedules": [
                    {
                        "IsEnabled": true,
                        "Timestamp": "2025-07-05 09:00"
                    }
                ],
                "ScheduleTypeID": 1
            },
            {
                "ScheduleTypeID": 0
            },
            {
                "ScheduleTypeID": 4
            }
        ],
        "Timestamp": "02:00:00",
        "TriggerTypeID": 3
    },
    "UserEmail": "ann@example.invalid"
}
)";

// Edit body with only types 0 and 4: each trigger keeps ControlScheduleID and ScheduleTypeID and
// nothing else, and target 2 brings back PeripheralHeader.
const char* const TimeEditOtherScheduleTypes = R"({
    "Reason": "Tidy",
    "TimeControlObject": {
        "ControlBand": "Pump relay",
        "ControlBandID": 81,
        "ControlCommandID": 6,
        "ControlTargetID": 2,
        "GatewayID": "00A4C1384000",
        "IOMask": 9,
        "IOState": true,
        "PeripheralHeader": {
            "PeripheralID": 11
        },
        "ScheduleTriggers": [
            {
                "ControlScheduleID": 40,
                "ScheduleTypeID": 0
            },
            {
                "ControlScheduleID": 41,
                "ScheduleTypeID": 4
            }
        ],
        "Timestamp": "23:59:59",
        "TriggerTypeID": 3
    },
    "UserEmail": "ann@example.invalid"
}
)";

// Config create with trigger 1: neither trigger list is written, CommandData takes the place of
// IOMask and IOState, and Reason is present as an empty string because the row never sets one.
const char* const ConfigCreateNoTrigger = R"({
    "ConfigControlObject": {
        "CommandData": "APN=iot.dorvik",
        "ControlBand": "Pump relay",
        "ControlCommandID": 5,
        "ControlTargetID": 1,
        "GatewayID": "00A4C1384000",
        "TriggerTypeID": 1
    },
    "Reason": "",
    "UserEmail": "ann@example.invalid"
}
)";

// RF edit with trigger 2 and an emptied notification list. The key is still written, as an empty
// array whose closing bracket sits on its own line, while the filled schedule list from band() is
// left out.
const char* const RFEditEmptyNotifications = R"({
    "RFControlObject": {
        "CommandData": "CH2=OFF",
        "ControlBand": "Pump relay",
        "ControlBandID": 81,
        "ControlCommandID": 7,
        "ControlTargetID": 2,
        "GatewayID": "00A4C1384000",
        "NotificationTriggers": [
        ],
        "PeripheralHeader": {
            "PeripheralID": 11
        },
        "TriggerTypeID": 2
    },
    "Reason": "Relay swapped",
    "UserEmail": "ann@example.invalid"
}
)";

// Create with an emptied schedule list and a cleared gateway: both keys remain, as an empty array
// and an empty string, with WSNHeader for target 4.
const char* const SunSynkCreateEmptySchedules = R"({
    "Reason": "New Control Band",
    "SunSynkControlObject": {
        "CommandData": "GC=1;SOC=80",
        "ControlBand": "Pump relay",
        "ControlCommandID": 9,
        "ControlTargetID": 4,
        "GatewayID": "",
        "ScheduleTriggers": [
        ],
        "TriggerTypeID": 3,
        "WSNHeader": {
            "DeviceID": "00A4C13871DB"
        }
    },
    "UserEmail": "ann@example.invalid"
}
)";

// Edit with trigger 7 and target 3, which match none of the cases above: the body has no trigger
// list and no header, and the unset CommandData is written empty.
const char* const SunSynkEditTargetThree = R"({
    "Reason": "Check",
    "SunSynkControlObject": {
        "CommandData": "",
        "ControlBand": "Pump relay",
        "ControlBandID": 81,
        "ControlCommandID": 10,
        "ControlTargetID": 3,
        "GatewayID": "00A4C1384000",
        "TriggerTypeID": 7
    },
    "UserEmail": "ann@example.invalid"
}
)";

} // namespace

class TestControlBandBodies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set before the reload, because the preset row expects UserEmail to equal this address in
        // objects built afterwards.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
    }
    void cleanupTestCase()
    {
        qunsetenv("KUMBRA_ERROR_EMAIL");
        // Reloading after the unset keeps the address from lingering in ApiSettings for anything
        // run later in the process.
        ApiSettings::reload();
    }

    // A default Time record has every numeric field zero, every text and list empty and IOState
    // false; the bodies above rely on this for fields the rows never set.
    void newRecordsHoldDefaults()
    {
        const stCTRL_TIME_OBJECT time;
        QCOMPARE(time.ControlBandID, 0);
        QCOMPARE(time.TriggerTypeID, 0);
        QCOMPARE(time.OrganisationID, 0);
        QCOMPARE(time.ControlTargetID, 0);
        QCOMPARE(time.ControlTypeID, 0);
        QCOMPARE(time.PeripheralHeader.PeripheralID, 0);
        QVERIFY(time.GatewayID.isEmpty() && time.WSNHeader.DeviceID.isEmpty() && time.Timestamp.isEmpty());
        QVERIFY(time.NotificationTriggers.isEmpty() && time.ScheduleTriggers.isEmpty());
        QCOMPARE(time.ControlCommandID, 0);
        QCOMPARE(time.IOMask, 0);
        QCOMPARE(time.IOState, false);

        // A kind record travels through queued signals under its own name and keeps its common part.
        stCTRL_IO_OBJECT io = kindOf<stCTRL_IO_OBJECT>(band(2, 2), 1);
        io.IOMask = 5;
        // Wrapping in a QVariant and reading back as the same kind keeps the kind's own field,
        // which queued connections carrying the record depend on.
        const QVariant carried = QVariant::fromValue(io);
        QCOMPARE(carried.value<stCTRL_IO_OBJECT>().IOMask, 5);
        // Slicing to the common type keeps the lists and headers that kindOf() copied in.
        const stCTRL_OBJECT common = io;
        QCOMPARE(common.NotificationTriggers.size(), 2);
        QCOMPARE(common.PeripheralHeader.Peripheral, QStringLiteral("Relay Output 1"));
        // The names are looked up only after registration, so the two checks test what this call
        // registers, including the enCTRL_TARGETS enum.
        registerControlBandMetaTypes();
        QVERIFY(QMetaType::fromName("stCTRL_SUNSYNCDEYE_OBJECT").isValid());
        QVERIFY(QMetaType::fromName("enCTRL_TARGETS").isValid());
    }

    // Each block builds one object in its own scope and stores only its toJson() text in the row.
    // The constructor's second argument picks create or edit: rows built with false have no
    // ControlBandID or schedule IDs, and rows built with true have them.
    void kindBodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        {
            AlterIOControlBandObject object(nullptr, false);
            stCTRL_IO_OBJECT io = kindOf<stCTRL_IO_OBJECT>(band(2, 2), 1);
            io.IOMask = 3;
            io.IOState = true;
            object.setIOObject(io);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("New Control Band"));
            QTest::newRow("IO create: notifications only, peripheral, no ids")
                << object.toJson() << QString::fromUtf8(IOCreateNotifications);
        }
        {
            AlterIOControlBandObject object(nullptr, true);
            stCTRL_IO_OBJECT io = kindOf<stCTRL_IO_OBJECT>(band(3, 4), 1);
            io.IOMask = 3;
            io.IOState = true;
            object.setIOObject(io);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("Moved relay"));
            QTest::newRow("IO edit: schedules with every id, WSN device, sorted keys")
                << object.toJson() << QString::fromUtf8(IOEditSchedulesWsn);
        }
        {
            AlterTimeControlBandObject object(nullptr, false);
            stCTRL_OBJECT common = band(3, 1);
            // Appends types 0 and 4 after band()'s three, giving the five-trigger list of
            // TimeCreateSchedules in that order.
            common.ScheduleTriggers << scheduleOfType(0, 40) << scheduleOfType(4, 41);
            stCTRL_TIME_OBJECT time = kindOf<stCTRL_TIME_OBJECT>(common, 6);
            time.IOMask = 1;
            time.Timestamp = QStringLiteral("02:00:00");
            object.setTimeObject(time);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("New Control Band"));
            QTest::newRow("Time create: schedule types 1-3 without ids, 0 and 4 bare, gateway")
                << object.toJson() << QString::fromUtf8(TimeCreateSchedules);
        }
        {
            AlterTimeControlBandObject object(nullptr, true);
            stCTRL_OBJECT common = band(3, 2);
            // Replaces band()'s triggers, so the edit body holds only these two.
            common.ScheduleTriggers = {scheduleOfType(0, 40), scheduleOfType(4, 41)};
            stCTRL_TIME_OBJECT time = kindOf<stCTRL_TIME_OBJECT>(common, 6);
            time.IOMask = 9;
            time.IOState = true;
            time.Timestamp = QStringLiteral("23:59:59");
            object.setTimeObject(time);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("Tidy"));
            QTest::newRow("Time edit: schedule types 0 and 4 keep only their ids")
                << object.toJson() << QString::fromUtf8(TimeEditOtherScheduleTypes);
        }
        {
            AlterConfigControlBandObject object(nullptr, false);
            stCTRL_CONF_OBJECT conf = kindOf<stCTRL_CONF_OBJECT>(band(1, 1), 5);
            conf.CommandData = QStringLiteral("APN=iot.dorvik");
            object.setConfObject(conf);
            object.setUserEmail(Email);
            // There is no setReason here, which is why the expected body holds an empty Reason
            // rather than leaving out the key.
            QTest::newRow("Config create: trigger 1 writes neither list, empty reason kept")
                << object.toJson() << QString::fromUtf8(ConfigCreateNoTrigger);
        }
        {
            AlterRFControlBandObject object(nullptr, true);
            stCTRL_OBJECT common = band(2, 2);
            // Emptied while trigger 2 is kept, so the body must still show the
            // NotificationTriggers key.
            common.NotificationTriggers.clear();
            stCTRL_RF_OBJECT rf = kindOf<stCTRL_RF_OBJECT>(common, 7);
            rf.CommandData = QStringLiteral("CH2=OFF");
            object.setRFObject(rf);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("Relay swapped"));
            QTest::newRow("RF edit: empty notification list beside filled schedules")
                << object.toJson() << QString::fromUtf8(RFEditEmptyNotifications);
        }
        {
            AlterSunSynkDeyeControlBandObject object(nullptr, false);
            stCTRL_OBJECT common = band(3, 4);
            common.ScheduleTriggers.clear();
            common.GatewayID.clear();
            stCTRL_SUNSYNCDEYE_OBJECT sunSynk = kindOf<stCTRL_SUNSYNCDEYE_OBJECT>(common, 9);
            sunSynk.CommandData = QStringLiteral("GC=1;SOC=80");
            object.setSunSynkDeyeObject(sunSynk);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("New Control Band"));
            QTest::newRow("SunSynk/Deye create: empty schedule list, empty gateway")
                << object.toJson() << QString::fromUtf8(SunSynkCreateEmptySchedules);
        }
        {
            AlterSunSynkDeyeControlBandObject object(nullptr, true);
            // Trigger 7 and target 3 come straight from band(), and CommandData is never set.
            stCTRL_SUNSYNCDEYE_OBJECT sunSynk = kindOf<stCTRL_SUNSYNCDEYE_OBJECT>(band(7, 3), 10);
            object.setSunSynkDeyeObject(sunSynk);
            object.setUserEmail(Email);
            object.setReason(QStringLiteral("Check"));
            QTest::newRow("SunSynk/Deye edit: unknown trigger and target write no list or header")
                << object.toJson() << QString::fromUtf8(SunSynkEditTargetThree);
        }
    }
    // A plain string comparison, so key order, indentation, empty-array layout and the final
    // newline all count.
    void kindBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // Bodies of the request objects that carry no control record, each compared as exact text.
    void otherBodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        DeleteControlBandObject remove;
        remove.setUserEmail(Email);
        remove.setControlBandID(81);
        remove.setReason(QStringLiteral("Obsolete"));
        QTest::newRow("delete") << remove.toJson()
                                << QStringLiteral(
                                       "{\n    \"ControlBandID\": 81,\n    \"Reason\": \"Obsolete\",\n"
                                       "    \"UserEmail\": \"ann@example.invalid\"\n}\n");

        // IDs added as 84 then 81 stay in that order in ControlBandIDs rather than being sorted.
        EnableDisableControlBandObject flip;
        flip.setUserEmail(Email);
        flip.addControlBandID(84);
        flip.addControlBandID(81);
        flip.setReason(QStringLiteral("Season"));
        QTest::newRow("enable/disable, ids in the order added")
            << flip.toJson()
            << QStringLiteral("{\n    \"ControlBandIDs\": [\n        84,\n        81\n    ],\n"
                              "    \"Reason\": \"Season\",\n    \"UserEmail\": \"ann@example.invalid\"\n}\n");

        // Without setReason the enable/disable body drops the Reason key, unlike the delete body
        // in the preset row, which writes it empty.
        EnableDisableControlBandObject noReason;
        noReason.setUserEmail(Email);
        noReason.addControlBandID(7);
        QTest::newRow("enable/disable without a reason has no Reason")
            << noReason.toJson()
            << QStringLiteral("{\n    \"ControlBandIDs\": [\n        7\n    ],\n"
                              "    \"UserEmail\": \"ann@example.invalid\"\n}\n");

        // With no IDs added the array is still written, empty.
        EnableDisableControlBandObject none;
        none.setUserEmail(Email);
        QTest::newRow("enable/disable without ids")
            << none.toJson()
            << QStringLiteral(
                   "{\n    \"ControlBandIDs\": [\n    ],\n    \"UserEmail\": \"ann@example.invalid\"\n}\n");

        GetControlBandDetailsObject details;
        details.setControlBandID(86);
        QTest::newRow("details") << details.toJson() << QStringLiteral("{\n    \"ControlBandID\": 86\n}\n");

        GetControlCommandsObject commands;
        // The first argument becomes ControlTargetID and the second ControlTypeID.
        commands.setTargetAndType(2, 4);
        QTest::newRow("template commands")
            << commands.toJson()
            << QStringLiteral("{\n    \"ControlTargetID\": 2,\n    \"ControlTypeID\": 4\n}\n");

        // Nothing is set: ControlBandID is 0, Reason is empty, and UserEmail is the preset taken
        // from the KUMBRA_ERROR_EMAIL value set in initTestCase.
        DeleteControlBandObject preset;
        QTest::newRow("the e-mail preset is the configured error address")
            << preset.toJson()
            << QStringLiteral("{\n    \"ControlBandID\": 0,\n    \"Reason\": \"\",\n"
                              "    \"UserEmail\": \"errors@example.invalid\"\n}\n");
    }
    void otherBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // Serialising twice from the same state gives the same text, and toJsonObject() exposes the
    // same common part, here band()'s ControlBandID 81.
    void toJsonChangesNothingSet()
    {
        AlterIOControlBandObject object(nullptr, true);
        object.setIOObject(kindOf<stCTRL_IO_OBJECT>(band(3, 4), 1));
        object.setUserEmail(Email);
        const QString first = object.toJson();
        QCOMPARE(object.toJson(), first);
        // The base writes the common part of the record stored last.
        QCOMPARE(object.toJsonObject().value(QStringLiteral("ControlBandID")).toInt(), 81);
    }
};

// Runs without a GUI application object, since these checks create no widgets.
QTEST_GUILESS_MAIN(TestControlBandBodies)
#include "tst_controlbandbodies.moc"
