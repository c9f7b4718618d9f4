/*
 * Drives the notification request objects and workers against a local server fixture and checks
 * three things: the exact JSON each request object writes, how each worker turns a reply envelope
 * into its signal, and what the fixture's own handlers answer and store for its seeded
 * notification bands. Each worker runs through sendAndSettle, which posts to a path with either a
 * canned reply or, when that reply is empty, the fixture's own answer, and returns once the call
 * has settled; a QSignalSpy then holds what the worker emitted. Most tests are data driven: a
 * _data slot builds named rows and the matching slot fetches and compares them. initTestCase sets
 * the error-email variable and reloads settings before the fixture exists. init reloads the seed
 * and clears recorded requests before every test, so writes from one test never reach the next.
 * cleanup fails any test that leaves an application override cursor set.
 */
#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/notifications/AlterNotificationsObject.h"
#include "api/objects/notifications/EnableDisableNotificationObject.h"
#include "api/objects/notifications/GetNotificationDetailObject.h"
#include "api/workers/notifications/AlterNotificationWorker.h"
#include "api/workers/notifications/EnableDisableNotificationWorker.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "api/workers/notifications/GetNotificationsWorker.h"
#include "standin/handlers/SeedRecords.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// User email written into request bodies; the expected bodies below contain it verbatim.
const QString UserEmail = QStringLiteral("ann@example.invalid");
// Seeded user ids, used as UserID values in severities; the fixture resolves them to seeded names
// and sites.
const QString Lindiwe = QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9");
const QString Thabo = QStringLiteral("54d055e3-102b-5544-9f4f-9b2f4cf5674f");

// Builds a raw reply envelope. status and info are spliced in unquoted, so callers pass JSON
// literals such as true, 1, {}, null or an array, while message is placed between quotes with no
// escaping and so must not contain a quote. For example envelope("false", "{}", "No rights") gives
// {"Status": false, "Message": "No rights", "Info": {}}.
QByteArray envelope(const QByteArray& status, const QByteArray& info, const QByteArray& message = "Done")
{
    return "{\"Status\": " + status + ", \"Message\": \"" + message + "\", \"Info\": " + info + "}";
}

// A fully filled band used for the create and edit bodies. Every field is set, including ones the
// request bodies must leave out (names, organisation, enabled flag, next-severity id), so the
// expected bodies show which fields are dropped.
stNOTIF_OBJECT pumpBand()
{
    stNOTIF_OBJECT band;
    band.NotificationBandID = 101;
    band.Title = QStringLiteral("Pump");
    band.Message = QStringLiteral("Flow low");
    band.Hysteresis = 5;
    band.Ignore = 10;
    band.MaxNotifications = 3;
    band.NotificationTypeID = 2;
    band.OrganisationID = 4;
    band.Organisation = QStringLiteral("Ridgeview");
    band.NotificationType = QStringLiteral("SMS");
    band.IsEnabled = true;
    // The expected bodies show 999999.99 coming out as TriggerBelow and 0.1 as TriggerAbove,
    // written with no rounding.
    band.TriggerZones = {{501, 1003, QStringLiteral("Level"), QStringLiteral("Tank"), 999999.99, 0.1}};
    // The first severity has the digit-only id "12345" and user names that the bodies drop; the
    // second has count 0 and no next severity, which makes it the final level.
    band.Severities = {
        {901,
         1,
         QStringLiteral("Warning"),
         902,
         3,
         {{QStringLiteral("12345"), QStringLiteral("A"), QStringLiteral("B")}}},
        {902, 2, QStringLiteral("Critical"), 0, 0, {{Lindiwe, QString(), QString()}}},
    };
    return band;
}

// Serialises a band the way the alter worker's request would. The edit flag decides whether band,
// zone and severity ids are written; the user email must be set before toJson or the settings'
// error email is used instead.
QString alterBody(bool edit, const stNOTIF_OBJECT& band, const QString& reason)
{
    AlterNotificationsObject object(nullptr, edit);
    object.setUserEmail(UserEmail);
    object.setNotification(band);
    object.setReason(reason);
    return object.toJson();
}

// Expected create body. QJsonObject keeps its keys sorted, so the order is alphabetical. No
// NotificationBandID, SeverityID or TriggerZoneID is written, no names, organisation, enabled flag
// or NextSeverityID, and the empty reason still appears as "".
const char* const CreateBody = R"({
    "NotificationObject": {
        "Hysteresis": 5,
        "Ignore": 10,
        "MaxNotifications": 3,
        "Message": "Flow low",
        "NotificationTypeID": 2,
        "Severities": [
            {
                "CountBeforeNextSeverity": 3,
                "Level": 1,
                "Name": "Warning",
                "UsersInSeverity": [
                    {
                        "UserID": "12345"
                    }
                ]
            },
            {
                "CountBeforeNextSeverity": 0,
                "Level": 2,
                "Name": "Critical",
                "UsersInSeverity": [
                    {
                        "UserID": "0b351de2-e70b-561b-9414-b08c18bb07f9"
                    }
                ]
            }
        ],
        "Title": "Pump",
        "TriggerZones": [
            {
                "ParameterID": 1003,
                "TriggerAbove": 0.1,
                "TriggerBelow": 999999.99
            }
        ]
    },
    "Reason": "",
    "UserEmail": "ann@example.invalid"
}
)";

// Expected edit body: the same as the create body plus the band's id (101), each severity's id
// (901, 902) and the zone's id (501).
const char* const EditBody = R"({
    "NotificationObject": {
        "Hysteresis": 5,
        "Ignore": 10,
        "MaxNotifications": 3,
        "Message": "Flow low",
        "NotificationBandID": 101,
        "NotificationTypeID": 2,
        "Severities": [
            {
                "CountBeforeNextSeverity": 3,
                "Level": 1,
                "Name": "Warning",
                "SeverityID": 901,
                "UsersInSeverity": [
                    {
                        "UserID": "12345"
                    }
                ]
            },
            {
                "CountBeforeNextSeverity": 0,
                "Level": 2,
                "Name": "Critical",
                "SeverityID": 902,
                "UsersInSeverity": [
                    {
                        "UserID": "0b351de2-e70b-561b-9414-b08c18bb07f9"
                    }
                ]
            }
        ],
        "Title": "Pump",
        "TriggerZones": [
            {
                "ParameterID": 1003,
                "TriggerAbove": 0.1,
                "TriggerBelow": 999999.99,
                "TriggerZoneID": 501
            }
        ]
    },
    "Reason": "Moved the pump",
    "UserEmail": "ann@example.invalid"
}
)";

// Expected body for a default-constructed band: zeros, empty text and empty arrays, with no field
// skipped for being empty.
const char* const EmptyCreateBody = R"({
    "NotificationObject": {
        "Hysteresis": 0,
        "Ignore": 0,
        "MaxNotifications": 0,
        "Message": "",
        "NotificationTypeID": 0,
        "Severities": [
        ],
        "Title": "",
        "TriggerZones": [
        ]
    },
    "Reason": "New Notification",
    "UserEmail": "ann@example.invalid"
}
)";

// The record as one line per part, for comparing whole records in a table.
QStringList flatten(const stNOTIF_OBJECT& band)
{
    // The first line holds the band's scalar fields in a fixed order. The two-argument arg fills
    // %2 and %3 with Title and Message together; the last two fields are appended as a separate
    // string because a single pattern only has markers up to %9.
    QStringList lines{QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(band.NotificationBandID)
                          .arg(band.Title, band.Message)
                          .arg(band.Hysteresis)
                          .arg(band.Ignore)
                          .arg(band.MaxNotifications)
                          .arg(band.NotificationTypeID)
                          .arg(band.OrganisationID)
                          .arg(band.Organisation) +
                      QStringLiteral("|%1|%2").arg(band.NotificationType, band.IsEnabled ? "true" : "false")};
    // One line per zone. The bounds use 'g' with 17 digits, so the exact double is printed and any
    // rounding shows: 0.1 prints as 0.10000000000000001, while 10.5 stays 10.5.
    for (const stNOTIF_TRIGGER_ZONE& zone : band.TriggerZones)
        lines << QStringLiteral("zone %1|%2|%3|%4|%5|%6")
                     .arg(zone.TriggerZoneID)
                     .arg(zone.ParameterID)
                     .arg(zone.Parameter, zone.DeviceName)
                     .arg(zone.TriggerAbove, 0, 'g', 17)
                     .arg(zone.TriggerBelow, 0, 'g', 17);
    // Severities are listed in record order, not sorted by level, so a reply's own order can be
    // checked.
    for (const stNOTIF_SEVERITY& severity : band.Severities) {
        QString line = QStringLiteral("severity %1|%2|%3|%4|%5")
                           .arg(severity.SeverityID)
                           .arg(severity.Level)
                           .arg(severity.Name)
                           .arg(severity.NextSeverityID)
                           .arg(severity.CountBeforeNextSeverity);
        // Each user is appended in brackets with single spaces, so an empty field leaves a visible
        // gap, as in " [ Bo Ng]" for a user whose id read as empty.
        for (const stNOTIF_USER& user : severity.UsersInSeverity)
            line += QStringLiteral(" [%1 %2 %3]").arg(user.UserID, user.Firstname, user.Lastname);
        lines << line;
    }
    return lines;
}

// How a default-constructed record flattens: numbers 0, texts empty, IsEnabled false, and no zone
// or severity lines. Replies that are refused or unreadable are expected to yield exactly this.
const QString DefaultLine = QStringLiteral("0|||0|0|0|0|0|||false");

} // namespace

// Test slots grouped by what they check: request bodies, request form, reply parsing by workers
// given canned replies, and the fixture's own handling of the seeded notification records.
class TestNotificationRequests : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase after settings are reloaded, and reset in cleanupTestCase before the
    // environment variable is removed.
    std::unique_ptr<StandInFixture> standIn;

    // The fixture's current notification records. Tests compare this before and after a call to
    // show that a refused change writes nothing.
    QJsonArray bands()
    {
        return SeedRecords::collection((*standIn)->data(), QStringLiteral("notifications"));
    }
    // One stored notification looked up by its NotificationBandID.
    QJsonObject band(int id)
    {
        return SeedRecords::find((*standIn)->data(), QStringLiteral("notifications"),
                                 QStringLiteral("NotificationBandID"), id);
    }

    // A body the stand-in accepts as an edit of band 103 (one zone changed).
    static QJsonObject editOf103()
    {
        // Built to pass every rule the fixture checks: a title, two zones on known parameters, a
        // known type, and one severity with two distinct known users and count 0, so it is also
        // the final level. standInAlterCodes breaks exactly one rule per row, and
        // standInCreateAndEdit reuses it for a create by removing the band id.
        return QJsonObject{{"UserEmail", "admin@dorvik.demo"},
                           {"Reason", "Test"},
                           {"NotificationObject",
                            QJsonObject{{"NotificationBandID", 103},
                                        {"Title", "Pump line pressure high"},
                                        {"Message", "Kloof line pressure is above 9 bar."},
                                        {"Hysteresis", 15},
                                        {"Ignore", 120},
                                        {"MaxNotifications", 10},
                                        {"NotificationTypeID", 2},
                                        {"TriggerZones", QJsonArray{QJsonObject{{"TriggerZoneID", 507},
                                                                                {"ParameterID", 1024},
                                                                                {"TriggerAbove", 9},
                                                                                {"TriggerBelow", 16}},
                                                                    QJsonObject{{"TriggerZoneID", 508},
                                                                                {"ParameterID", 1025},
                                                                                {"TriggerAbove", 9},
                                                                                {"TriggerBelow", 16}}}},
                                        {"Severities", QJsonArray{QJsonObject{
                                                           {"SeverityID", 905},
                                                           {"Level", 1},
                                                           {"Name", "Alert"},
                                                           {"CountBeforeNextSeverity", 0},
                                                           {"UsersInSeverity",
                                                            QJsonArray{QJsonObject{{"UserID", Lindiwe}},
                                                                       QJsonObject{{"UserID", Thabo}}}}}}}}}};
    }

    // Writes the indented JSON form, which is what sendAndSettle sends as the request body.
    static QString text(const QJsonObject& body) { return QString::fromUtf8(QJsonDocument(body).toJson()); }

private slots:
    // The variable must be in the environment before ApiSettings::reload reads it; the "before the
    // user is set" row expects it as the default UserEmail.
    void initTestCase()
    {
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
        standIn = std::make_unique<StandInFixture>();
    }
    // The fixture is released first, then the variable is removed and settings are reloaded, so
    // tests that run later do not see this file's error email.
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // Reloading the seed before every test undoes the create, edit and enable/disable writes of
    // earlier tests; clearing requests means requestsTo(...).constLast() can only see this test's
    // call.
    void init()
    {
        QVERIFY((*standIn)->loadSeed());
        (*standIn)->clearRequests();
    }
    // Fails any test that leaves an application override cursor in place once its call has
    // settled.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row pairs a body produced by a request object with the exact text expected, including
    // indentation and the trailing newline.
    void bodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        QTest::newRow("create: no ids, digit-only user id as text, bounds as typed, empty reason")
            << alterBody(false, pumpBand(), QString()) << CreateBody;
        QTest::newRow("edit: the band's, zones' and severities' ids")
            << alterBody(true, pumpBand(), QStringLiteral("Moved the pump")) << EditBody;
        QTest::newRow("create without zones or severities")
            << alterBody(false, stNOTIF_OBJECT(), QStringLiteral("New Notification")) << EmptyCreateBody;
        {
            // No user email is set here. section('\n', -3) keeps the last three newline-separated
            // pieces: the UserEmail line, the closing brace and the empty piece after the final
            // newline. That leaves only the line whose value comes from the error-email variable.
            AlterNotificationsObject object(nullptr, true);
            QTest::newRow("before the user is set")
                << object.toJson().section(QLatin1Char('\n'), -3)
                << QStringLiteral("    \"UserEmail\": \"errors@example.invalid\"\n}\n");
        }
        {
            // IDs are kept in the order they were added (103 before 101), not sorted. With no
            // reason set, the Reason key is left out altogether, unlike the alter body, which
            // writes an empty reason as "".
            EnableDisableNotificationObject object;
            object.setUserEmail(UserEmail);
            object.addNotificationBandID(103);
            object.addNotificationBandID(101);
            QTest::newRow("enable/disable without a reason")
                << object.toJson()
                << "{\n    \"NotificationBandIDs\": [\n        103,\n        101\n    ],\n"
                   "    \"UserEmail\": \"ann@example.invalid\"\n}\n";
            // The same object is reused, so the second row differs from the first only by the
            // reason that was added.
            object.setReason(QStringLiteral("Season over"));
            QTest::newRow("enable/disable with a reason")
                << object.toJson()
                << "{\n    \"NotificationBandIDs\": [\n        103,\n        101\n    ],\n"
                   "    \"Reason\": \"Season over\",\n    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        }
        {
            GetNotificationDetailObject object;
            object.setNotificationBandID(112);
            QTest::newRow("detail") << object.toJson() << "{\n    \"NotificationBandID\": 112\n}\n";
        }
    }
    void bodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // Every notification request except the types list is a POST.
    void requestForm_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("detail") << "/GetNotificationDetail" << QByteArray("POST");
        QTest::newRow("create") << "/CreateNotification" << QByteArray("POST");
        QTest::newRow("edit") << "/EditNotification" << QByteArray("POST");
        QTest::newRow("enable/disable") << "/EnableDisableNotifications" << QByteArray("POST");
        QTest::newRow("types") << "/GetNotificationTypes" << QByteArray("GET");
    }
    void requestForm()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        // The path picks the worker to build; any path not matched above falls through to the
        // types worker.
        std::unique_ptr<ManagementAPIWorker> worker;
        if (path == "/GetNotificationDetail")
            worker = std::make_unique<GetNotificationDetailWorker>();
        else if (path == "/CreateNotification")
            worker = std::make_unique<AlterNotificationWorker>(nullptr, false);
        else if (path == "/EditNotification")
            worker = std::make_unique<AlterNotificationWorker>(nullptr, true);
        else if (path == "/EnableDisableNotifications")
            worker = std::make_unique<EnableDisableNotificationWorker>();
        else
            worker = std::make_unique<GetNotificationTypesWorker>();
        // A body is supplied even for the GET, so the check below shows that a GET sends no body
        // at all.
        QVERIFY(standIn->sendAndSettle(*worker, path, envelope("true", "{}"), QStringLiteral("{\"X\": 1}")));
        // constLast takes the latest request recorded for the path; init has cleared earlier ones.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        // Each worker sends the fixture's API key as a header and never sends a JWT header.
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(request.body, method == "POST" ? QByteArray("{\"X\": 1}") : QByteArray());
    }

    // Rows give a canned detail reply and the status, flattened record and message the worker must
    // emit.
    void detailReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("message");

        // The second user's UserID is the number 77; it reads as an empty id, as the expected " [
        // Bo Ng]" shows. Severity 902 comes first in the reply and stays first. The envelope's
        // "Done" message becomes "Success" when Status is true.
        QTest::newRow("full, bounds 10.5 and 20.25, severities in reply order")
            << envelope("true", R"({"NotificationDetails": {
                "NotificationBandID": 101, "Title": "Pump", "Message": "Flow low", "Hysteresis": 5,
                "Ignore": 10, "MaxNotifications": 3, "NotificationTypeID": 2, "NotificationType": "SMS",
                "OrganisationID": 4, "Organisation": "Ridgeview", "IsEnabled": true,
                "TriggerZones": [{"TriggerZoneID": 501, "ParameterID": 1003, "Parameter": "Level",
                                  "DeviceName": "Tank", "TriggerAbove": 10.5, "TriggerBelow": 20.25}],
                "Severities": [
                    {"SeverityID": 902, "Level": 2, "Name": "Critical", "NextSeverityID": 0,
                     "CountBeforeNextSeverity": 0, "UsersInSeverity": []},
                    {"SeverityID": 901, "Level": 1, "Name": "Warning", "NextSeverityID": 902,
                     "CountBeforeNextSeverity": 3, "UsersInSeverity": [
                        {"UserID": "u1", "Firstname": "Ann", "Lastname": "Lee"},
                        {"UserID": 77, "Firstname": "Bo", "Lastname": "Ng"}]}]}})")
            << true
            << QStringList{"101|Pump|Flow low|5|10|3|2|4|Ridgeview|SMS|true",
                           "zone 501|1003|Level|Tank|10.5|20.25", "severity 902|2|Critical|0|0",
                           "severity 901|1|Warning|902|3 [u1 Ann Lee] [ Bo Ng]"}
            << "Success";
        // The 17-digit output shows that the bounds are the doubles parsed from the reply, with no
        // rounding on the way; fields absent from the reply stay at their defaults.
        QTest::newRow("bounds 0.1 and 999999.99 kept as sent")
            << envelope("true", R"({"NotificationDetails": {"TriggerZones": [
                {"TriggerAbove": 0.1, "TriggerBelow": 999999.99}]}})")
            << true << QStringList{DefaultLine, "zone 0|0|||0.10000000000000001|999999.98999999999"}
            << "Success";
        // Values of the wrong JSON type read as defaults: 2.5 and "7" as 0, the string "true" as
        // false, and a numeric Title as empty text, so the whole record matches DefaultLine.
        QTest::newRow("fractional and textual numbers read 0")
            << envelope("true", R"({"NotificationDetails": {"NotificationBandID": 2.5, "Hysteresis": "7",
                "IsEnabled": "true", "Title": 5}})")
            << true << QStringList{DefaultLine} << "Success";
        QTest::newRow("empty Info") << envelope("true", "{}") << true << QStringList{DefaultLine}
                                    << "Success";
        // A false Status passes the envelope's Message through and leaves the record at its
        // defaults.
        QTest::newRow("refused") << envelope("false", "{}", "The notification does not exist.") << false
                                 << QStringList{DefaultLine} << "The notification does not exist.";
        // Only a JSON true counts as success. With Status 1 the Title in Info is ignored and the
        // envelope's own Message ("Done") is emitted.
        QTest::newRow("Status 1 is no success") << envelope("1", R"({"NotificationDetails": {"Title": "x"}})")
                                                << false << QStringList{DefaultLine} << "Done";
    }
    // Exactly one NotificationDetailsReady emission is expected, carrying status, record and
    // message in that order.
    void detailReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QStringList, record);
        QFETCH(QString, message);
        GetNotificationDetailWorker worker;
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, "/GetNotificationDetail", reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        QCOMPARE(flatten(results.first().at(1).value<stNOTIF_OBJECT>()), record);
        QCOMPARE(results.first().at(2).toString(), message);
    }

    // The Info object's Status code picks the message. The create and edit texts differ only for
    // codes 0, 1 and a missing code; codes 2 to 13 share one list.
    void alterCodes_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("emissions");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // Indexed by code minus 2: code 2 gives the first entry and code 13 the last.
        const QStringList shared{
            "Not all required fields were recevied by the ManagementAPI.",
            "No special characters are allowed.",
            "All severities must have users linked.",
            "Invalid user supplied.",
            "Invalid parameter supplied.",
            "Severity names must be unique.",
            "Users within a severity must be unique.",
            "Levels of severities must be unique.",
            "A final severity must be supplied.",
            "A severity level that is not the final severity cannot have a Count Before Next Severity = 0.",
            "The notification does not exist.",
            "Nothing to be updated.",
        };
        // The same rows are built for both modes, named with a create or edit prefix.
        for (bool edit : {false, true}) {
            const char* flag = edit ? "edit" : "create";
            QTest::addRow("%s 0", flag)
                << edit << envelope("true", R"({"Status": 0})") << 1 << true
                << (edit ? "Notification updated successfully." : "Notification(s) created successfully.");
            QTest::addRow("%s without a code", flag)
                << edit << envelope("true", "{}") << 1 << true
                << (edit ? "Notification updated successfully." : "Notification(s) created successfully.");
            QTest::addRow("%s 1", flag) << edit << envelope("true", R"({"Status": 1})") << 1 << false
                                        << (edit ? "Something went wrong updating the notification."
                                                 : "Something went wrong creating the notification.");
            // For example, code 7 takes shared.at(5), "Severity names must be unique.".
            for (int code = 2; code <= 13; ++code)
                QTest::addRow("%s %d", flag, code)
                    << edit << envelope("true", QByteArray("{\"Status\": ") + QByteArray::number(code) + "}")
                    << 1 << false << shared.at(code - 2);
            // Codes outside 0 to 13 emit nothing, neither NotificationAltered nor WorkerError.
            QTest::addRow("%s 14 is silent", flag)
                << edit << envelope("true", R"({"Status": 14})") << 0 << false << "";
            QTest::addRow("%s -1 is silent", flag)
                << edit << envelope("true", R"({"Status": -1})") << 0 << false << "";
            // A false envelope Status passes its Message through even when Info is null.
            QTest::addRow("%s refused", flag)
                << edit << envelope("false", "null", "Try later") << 1 << false << "Try later";
        }
    }
    // WorkerError must never fire here; the expected count of NotificationAltered emissions is 1,
    // or 0 for the silent codes.
    void alterCodes()
    {
        QFETCH(bool, edit);
        QFETCH(QByteArray, reply);
        QFETCH(int, emissions);
        QFETCH(bool, status);
        QFETCH(QString, message);
        AlterNotificationWorker worker(nullptr, edit);
        QSignalSpy results(&worker, &AlterNotificationWorker::NotificationAltered);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(worker, edit ? "/EditNotification" : "/CreateNotification", reply));
        QCOMPARE(results.count(), emissions);
        QCOMPARE(errors.count(), 0);
        if (emissions) {
            QCOMPARE(results.first().at(0).toBool(), status);
            QCOMPARE(results.first().at(1).toString(), message);
        }
    }

    // Rows give a canned per-band reply and the table emitted by EnableDisableDone.
    void enableDisableRows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Status stays true even though a band failed. Only failures produce text, and they all go
        // into one row; the band id is inserted straight before "could".
        QTest::newRow("band 5 failed, 6 switched")
            << envelope("true", R"([{"NotificationBandID": "5", "Status": false},
                                    {"NotificationBandID": "6", "Status": true}])")
            << true << Rows{{"Notification 5could not be enabled/disabled."}};
        // When every band succeeds the table holds one row with no cells, not an empty table.
        QTest::newRow("all switched: one empty row")
            << envelope("true", R"([{"NotificationBandID": "5", "Status": true}])") << true << Rows{{}};
        // A missing Status, or the string "true", counts as a failure. A numeric id reads as empty
        // text, which leaves "Notification could not...".
        QTest::newRow("no Status member, numeric id")
            << envelope("true",
                        R"([{"NotificationBandID": 7}, {"NotificationBandID": "8", "Status": "true"}])")
            << true
            << Rows{{"Notification could not be enabled/disabled.",
                     "Notification 8could not be enabled/disabled."}};
        // When Info is not an array there are no rows at all, yet the status is still true.
        QTest::newRow("Info not an array") << envelope("true", "{}") << true << Rows{};
        // A refused call gives a one-cell row carrying the envelope's message.
        QTest::newRow("refused") << envelope("false", "[]", "No rights") << false << Rows{{"No rights"}};
    }
    void enableDisableRows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        EnableDisableNotificationWorker worker;
        QSignalSpy results(&worker, &ManagementAPIWorker::EnableDisableDone);
        QVERIFY(standIn->sendAndSettle(worker, "/EnableDisableNotifications", reply));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), status);
        // The second signal argument is a TableData pointer-like value, so it is dereferenced
        // before being compared with the rows.
        QCOMPARE(*results.first().at(1).value<TableData>(), rows);
    }

    // An empty canned reply lets the fixture answer from its seed: a header row followed by one
    // row per type.
    void typesTable()
    {
        GetNotificationTypesWorker worker;
        QSignalSpy results(&worker, &GetNotificationTypesWorker::AllNotificationTypesReady);
        QVERIFY(standIn->sendAndSettle(worker, "/GetNotificationTypes", QByteArray()));
        QCOMPARE(results.count(), 1);
        QCOMPARE(*results.first().at(1).value<TableData>(),
                 (Rows{{"NotificationTypeID", "Type"}, {"1", "Email"}, {"2", "SMS"}, {"3", "MobileApp"}}));
        // The same worker handles a second request. An empty Info array yields an empty table with
        // no header row, read from the latest emission.
        QVERIFY(standIn->sendAndSettle(worker, "/GetNotificationTypes", envelope("true", "[]")));
        QVERIFY(results.last().at(1).value<TableData>()->isEmpty());
    }

    // The stand-in's detail reply resolves the names of the band's site, type, parameters and users.
    void standInDetail()
    {
        // Band 103 exists in the seed; the worker's reply comes from the fixture, not from a
        // canned envelope.
        GetNotificationDetailWorker worker;
        QSignalSpy results(&worker, &GetNotificationDetailWorker::NotificationDetailsReady);
        GetNotificationDetailObject request;
        request.setNotificationBandID(103);
        QVERIFY(standIn->sendAndSettle(worker, "/GetNotificationDetail", QByteArray(), request.toJson()));
        QCOMPARE(results.count(), 1);
        const auto band = results.first().at(1).value<stNOTIF_OBJECT>();
        QVERIFY(results.first().at(0).toBool());
        QCOMPARE(band.Title, QStringLiteral("Pump line pressure high"));
        // The organisation name is read from the seed for organisation id 5, so the check follows
        // whatever the seed holds.
        QCOMPARE(band.Organisation, SeedRecords::organisationName((*standIn)->data(), 5));
        QCOMPARE(band.NotificationType, QStringLiteral("SMS"));
        QCOMPARE(band.TriggerZones.size(), 2);
        QVERIFY(!band.TriggerZones.first().Parameter.isEmpty());
        QVERIFY(!band.TriggerZones.first().DeviceName.isEmpty());
        // The first severity's first user gets the first and last name of that seeded user.
        QCOMPARE(band.Severities.first().UsersInSeverity.first().Firstname, QStringLiteral("Lindiwe"));
        QCOMPARE(band.Severities.first().UsersInSeverity.first().Lastname, QStringLiteral("Dube"));

        // The same worker and request object are reused with an id the seed does not hold.
        request.setNotificationBandID(999);
        QVERIFY(standIn->sendAndSettle(worker, "/GetNotificationDetail", QByteArray(), request.toJson()));
        QCOMPARE(results.last().at(0).toBool(), false);
        QCOMPARE(results.last().at(2).toString(), QStringLiteral("The notification does not exist."));
    }

    // Each row breaks one rule in an otherwise valid body and gives the Status code the fixture
    // must return for it.
    void standInAlterCodes_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("code");

        const QJsonObject good = editOf103();
        // The band object is copied out, changed and inserted back, because changing a value taken
        // from a QJsonObject does not change the body it came from.
        const auto changed = [&](const std::function<void(QJsonObject&)>& change) {
            QJsonObject body = good;
            QJsonObject band = body.value("NotificationObject").toObject();
            change(band);
            body.insert("NotificationObject", band);
            return text(body);
        };
        // Builds a severity object; the id defaults to 0, as for a severity that has no id yet.
        const auto severity = [](const QString& name, int level, int count, QJsonArray users, int id = 0) {
            return QJsonObject{{"SeverityID", id},
                               {"Level", level},
                               {"Name", name},
                               {"CountBeforeNextSeverity", count},
                               {"UsersInSeverity", users}};
        };
        const QJsonArray one{QJsonObject{{"UserID", Lindiwe}}};

        // A missing title, no zones and an unknown type all give code 2. The create rows still
        // carry band id 103, and the fixture does not refuse them for that.
        QTest::newRow("no title") << true << changed([](QJsonObject& b) { b.remove("Title"); }) << 2;
        QTest::newRow("no zones") << false
                                  << changed([](QJsonObject& b) { b.insert("TriggerZones", QJsonArray()); })
                                  << 2;
        QTest::newRow("unknown type")
            << false << changed([](QJsonObject& b) { b.insert("NotificationTypeID", 9); }) << 2;
        QTest::newRow("special characters")
            << true << changed([](QJsonObject& b) { b.insert("Title", "Pump <b>"); }) << 3;
        QTest::newRow("severity without users") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 0, {})});
        }) << 4;
        QTest::newRow("unknown user") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 0, {QJsonObject{{"UserID", "nobody"}}})});
        }) << 5;
        QTest::newRow("unknown parameter") << true << changed([](QJsonObject& b) {
            b.insert(
                "TriggerZones",
                QJsonArray{QJsonObject{
                    {"TriggerZoneID", 0}, {"ParameterID", 9}, {"TriggerAbove", 0}, {"TriggerBelow", 1}}});
        }) << 6;
        QTest::newRow("repeated names") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 3, one), severity("A", 2, 0, one)});
        }) << 7;
        QTest::newRow("repeated users") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 0, {one.first(), one.first()})});
        }) << 8;
        QTest::newRow("repeated levels") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 3, one), severity("B", 1, 0, one)});
        }) << 9;
        // A single severity with a non-zero count leaves no final level (code 10). Two levels that
        // both have count 0 give code 11 instead.
        QTest::newRow("no final severity") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 3, one)});
        }) << 10;
        QTest::newRow("count 0 below the top") << true << changed([&](QJsonObject& b) {
            b.insert("Severities", QJsonArray{severity("A", 1, 0, one), severity("B", 2, 0, one)});
        }) << 11;
        QTest::newRow("unknown band")
            << true << changed([](QJsonObject& b) { b.insert("NotificationBandID", 999); }) << 12;
        // The untouched body matches band 103 as seeded, so the edit has nothing to update.
        QTest::newRow("nothing changed") << true << text(good) << 13;
    }
    // The fixture's message text is not written into the rows. Instead a second worker is fed a
    // canned reply carrying the expected code, and the two messages must match; this shows the
    // fixture returned exactly that code.
    void standInAlterCodes()
    {
        QFETCH(bool, edit);
        QFETCH(QString, body);
        QFETCH(int, code);
        const QString path = edit ? "/EditNotification" : "/CreateNotification";
        const QJsonArray before = bands();
        AlterNotificationWorker worker(nullptr, edit);
        QSignalSpy results(&worker, &AlterNotificationWorker::NotificationAltered);
        QVERIFY(standIn->sendAndSettle(worker, path, QByteArray(), body));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), false);
        AlterNotificationWorker expected(nullptr, edit);
        QSignalSpy texts(&expected, &AlterNotificationWorker::NotificationAltered);
        QVERIFY(standIn->sendAndSettle(expected, path,
                                       envelope("true", "{\"Status\": " + QByteArray::number(code) + "}")));
        QCOMPARE(results.first().at(1).toString(), texts.first().at(1).toString());
        // A refused create or edit must leave the stored records unchanged.
        QCOMPARE(bands(), before);
    }

    void standInCreateAndEdit()
    {
        // A create: new ids, the site that all its users share, enabled.
        QJsonObject body = editOf103();
        // Without a NotificationBandID the body becomes a create of a second band built from band
        // 103's values.
        QJsonObject sent = body.value("NotificationObject").toObject();
        sent.remove("NotificationBandID");
        sent.insert("Title", "Second pressure band");
        body.insert("NotificationObject", sent);
        AlterNotificationWorker create(nullptr, false);
        QSignalSpy created(&create, &AlterNotificationWorker::NotificationAltered);
        QVERIFY(standIn->sendAndSettle(create, "/CreateNotification", QByteArray(), text(body)));
        QCOMPARE(created.first().at(0).toBool(), true);
        // The new band is appended at the end of the collection.
        const QJsonObject stored = bands().last().toObject();
        QCOMPARE(stored.value("NotificationBandID").toInt(), 117);
        QCOMPARE(stored.value("Title").toString(), QStringLiteral("Second pressure band"));
        QCOMPARE(stored.value("OrganisationID").toInt(), 4); // Lindiwe's and Thabo's first shared site
        QCOMPARE(stored.value("IsEnabled").toBool(), true);
        // The zone and severity get fresh ids rather than the 507, 508 and 905 sent in the body.
        QVERIFY(stored.value("TriggerZones").toArray().first().toObject().value("TriggerZoneID").toInt() >
                541);
        QVERIFY(stored.value("Severities").toArray().first().toObject().value("SeverityID").toInt() > 931);

        // An edit: values, zones and severities replaced; a new zone gets a new id, a kept one its own.
        body = editOf103();
        sent = body.value("NotificationObject").toObject();
        sent.insert("Hysteresis", 20);
        // Zone 507 is kept with wide bounds, and a zone with id 0 is added as new.
        sent.insert("TriggerZones", QJsonArray{QJsonObject{{"TriggerZoneID", 507},
                                                           {"ParameterID", 1024},
                                                           {"TriggerAbove", 0.1},
                                                           {"TriggerBelow", 999999.99}},
                                               QJsonObject{{"TriggerZoneID", 0},
                                                           {"ParameterID", 1003},
                                                           {"TriggerAbove", 1},
                                                           {"TriggerBelow", 2}}});
        body.insert("NotificationObject", sent);
        AlterNotificationWorker edit(nullptr, true);
        QSignalSpy edited(&edit, &AlterNotificationWorker::NotificationAltered);
        QVERIFY(standIn->sendAndSettle(edit, "/EditNotification", QByteArray(), text(body)));
        QCOMPARE(edited.first().at(0).toBool(), true);
        const QJsonObject changed = band(103);
        QCOMPARE(changed.value("Hysteresis").toInt(), 20);
        // The band's organisation stays 5, since the severity's users are the same as in the seed.
        QCOMPARE(changed.value("OrganisationID").toInt(), 5);
        const QJsonArray zones = changed.value("TriggerZones").toArray();
        QCOMPARE(zones.size(), 2);
        QCOMPARE(zones.at(0).toObject().value("TriggerZoneID").toInt(), 507);
        QCOMPARE(zones.at(0).toObject().value("TriggerBelow").toDouble(), 999999.99);
        // The zone sent with id 0 is given a new id, while 507 keeps its own.
        QVERIFY(zones.at(1).toObject().value("TriggerZoneID").toInt() > 541);
    }

    // The body holds only ids, a user and no target state. The unknown id 999 is reported in the
    // table, while the call's status stays true.
    void standInEnableDisable()
    {
        EnableDisableNotificationWorker worker;
        QSignalSpy results(&worker, &ManagementAPIWorker::EnableDisableDone);
        EnableDisableNotificationObject request;
        request.setUserEmail(UserEmail);
        request.addNotificationBandID(108);
        request.addNotificationBandID(999);
        request.addNotificationBandID(101);
        QVERIFY(
            standIn->sendAndSettle(worker, "/EnableDisableNotifications", QByteArray(), request.toJson()));
        QCOMPARE(results.first().at(0).toBool(), true);
        QCOMPARE(*results.first().at(1).value<TableData>(),
                 (Rows{{"Notification 999could not be enabled/disabled."}}));
        // After the call band 108 reads enabled and band 101 disabled, so each known band's stored
        // flag was written even though 999 failed.
        QCOMPARE(band(108).value("IsEnabled").toBool(), true);
        QCOMPARE(band(101).value("IsEnabled").toBool(), false);
    }
};

// Creates the QGuiApplication that QGuiApplication::overrideCursor needs and runs every private
// slot.
QTEST_MAIN(TestNotificationRequests)
#include "tst_notificationrequests.moc"
