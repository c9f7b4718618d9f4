/*
 * Drives the control band HTTP workers against a StandInFixture, checking both the signal each
 * worker emits and the request the fixture records. Each test sends through sendAndSettle. That
 * helper scripts a reply for the path, or, given a null reply, lets the fixture answer from its
 * own seeded records; it then waits until the request is recorded and the worker's transport is
 * idle. lookup and change map a path to its worker and result signal, so one data-driven slot
 * covers many kinds; envelope builds the Status, Message and Info replies, and describe and
 * describeKind flatten records into text lines to compare. The one fixture lives for the whole
 * run: init clears its recorded requests, tests that change records call reseed first, and cleanup
 * requires that no override cursor is left behind.
 */
#include "StandInFixture.h"

#include "api/HttpWorker.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/workers/controlbands/ControlBandChangeWorkers.h"
#include "api/workers/controlbands/ControlLookupWorkers.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// Pairs a worker with the signal that carries its result, so one data-driven test can spy on any
// worker kind through QSignalSpy's QMetaMethod constructor; the Subject owns the worker and
// destroys it with itself.
struct Subject {
    std::unique_ptr<ManagementAPIWorker> worker;
    QMetaMethod result;
};

// Picks the lookup worker for a request path by exact string match, tried in the order written.
Subject lookup(const QString& path)
{
    if (path == QLatin1String("/GetTemplateCommands"))
        return {std::make_unique<GetControlCommandsWorker>(),
                QMetaMethod::fromSignal(&GetControlCommandsWorker::AllControlCommandsReady)};
    if (path == QLatin1String("/GetControlPeripherals"))
        return {std::make_unique<GetControlPeripheralsWorker>(),
                QMetaMethod::fromSignal(&GetControlPeripheralsWorker::AllControlPeriphReady)};
    if (path == QLatin1String("/GetControlScheduleTypes"))
        return {std::make_unique<GetControlScheduleTypesWorker>(),
                QMetaMethod::fromSignal(&GetControlScheduleTypesWorker::AllControlScheduleTypesReady)};
    if (path == QLatin1String("/GetControlTargets"))
        return {std::make_unique<GetControlTargetsWorker>(),
                QMetaMethod::fromSignal(&GetControlTargetsWorker::AllControlTargetsReady)};
    if (path == QLatin1String("/GetControlTriggers"))
        return {std::make_unique<GetControlTriggersWorker>(),
                QMetaMethod::fromSignal(&GetControlTriggersWorker::AllControlTriggersReady)};
    // Any path not matched above, not only "/GetControlTypes", falls through to the control types
    // worker.
    return {std::make_unique<GetControlTypesWorker>(),
            QMetaMethod::fromSignal(&GetControlTypesWorker::AllControlTypesReady)};
}

Subject change(const QString& path)
{
    // The edit flag comes from the path text alone: "/EditIOControlBand" gives true and
    // "/CreateIOControlBand" false; the delete branch does not use it.
    const bool edit = path.contains(QLatin1String("Edit"));
    // These are substring tests tried in this order, so
    // "/SunSynkControl/EditSunSynkControlBandDetails" reaches the fifth branch only because it
    // contains none of the earlier markers; a path with no marker, such as "/DeleteControlBand",
    // gets the delete worker.
    if (path.contains(QLatin1String("IOControl")))
        return {std::make_unique<AlterIOControlBandWorker>(nullptr, edit),
                QMetaMethod::fromSignal(&AlterIOControlBandWorker::IOControlBandAltered)};
    if (path.contains(QLatin1String("ConfigControl")))
        return {std::make_unique<AlterConfigControlBandWorker>(nullptr, edit),
                QMetaMethod::fromSignal(&AlterConfigControlBandWorker::ConfControlBandAltered)};
    if (path.contains(QLatin1String("TimeControl")))
        return {std::make_unique<AlterTimeControlBandWorker>(nullptr, edit),
                QMetaMethod::fromSignal(&AlterTimeControlBandWorker::TimeControlBandAltered)};
    if (path.contains(QLatin1String("RFControl")))
        return {std::make_unique<AlterRFControlBandWorker>(nullptr, edit),
                QMetaMethod::fromSignal(&AlterRFControlBandWorker::RFControlBandAltered)};
    if (path.contains(QLatin1String("SunSynk")))
        return {std::make_unique<AlterSunSynkDeyeControlBandWorker>(nullptr, edit),
                QMetaMethod::fromSignal(&AlterSunSynkDeyeControlBandWorker::SunSynkDeyeControlBandAltered)};
    return {std::make_unique<DeleteControlBandWorker>(),
            QMetaMethod::fromSignal(&DeleteControlBandWorker::ControlBandDeleted)};
}

// Builds a reply body in the server's envelope shape; each part takes any JSON value, so rows can
// send a number as Status or a non-string Message.
QByteArray envelope(const QJsonValue& status, const QJsonValue& message, const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", status}, {"Message", message}, {"Info", info}})
        .toJson(QJsonDocument::Compact);
}

// TableData is tested for truth and then dereferenced, so a null table reads as an empty Rows, the
// same as a table with no rows.
Rows rowsOf(const QVariant& table)
{
    const TableData data = table.value<TableData>();
    return data ? *data : Rows{};
}

// Spells a bool as the lowercase text the expected lines use, e.g. the final "true" in
// "notification=101/Low/Ridgeview/5/1/Email/true".
QString yes(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The fields of a record that a test compares, one "key=value" each.
QStringList describe(const stCTRL_OBJECT& r)
{
    // Three fixed lines come first. For the common record in detailReader_data they read "id=81
    // title=Pump trigger=2/Notification site=4/Ridgeview", then the gateway, target and type line,
    // then "peripheral=11/Relay 1 wsn=/". A multi-argument arg call fills the lowest placeholders
    // together, so GatewayID and GatewayName fill %1 and %2 in one step.
    QStringList out{QStringLiteral("id=%1 title=%2 trigger=%3/%4 site=%5/%6")
                        .arg(r.ControlBandID)
                        .arg(r.ControlBand)
                        .arg(r.TriggerTypeID)
                        .arg(r.TriggerType)
                        .arg(r.OrganisationID)
                        .arg(r.Organisation),
                    QStringLiteral("gateway=%1/%2 target=%3/%4 type=%5/%6")
                        .arg(r.GatewayID, r.GatewayName)
                        .arg(r.ControlTargetID)
                        .arg(r.ControlTarget)
                        .arg(r.ControlTypeID)
                        .arg(r.ControlType),
                    QStringLiteral("peripheral=%1/%2 wsn=%3/%4")
                        .arg(r.PeripheralHeader.PeripheralID)
                        .arg(r.PeripheralHeader.Peripheral, r.WSNHeader.DeviceID, r.WSNHeader.Name)};
    // One line per notification trigger, in list order; an entry the reader filled with defaults
    // shows as "notification=0///0/0//false".
    for (const stCTRL_NOTIF_TRIGGER& n : r.NotificationTriggers)
        out << QStringLiteral("notification=%1/%2/%3/%4/%5/%6/%7")
                   .arg(n.NotificationBandID)
                   .arg(n.Title, n.Organisation)
                   .arg(n.Hysteresis)
                   .arg(n.Ignore)
                   .arg(n.NotificationType)
                   .arg(yes(n.IsEnabled));
    // Each schedule trigger gets its own line, followed by its entries indented by one space so
    // they read as belonging to it; within a trigger the order is once-off, daily, weekly, for
    // whichever lists hold entries.
    for (const stCTRL_SCHEDULE_TRIGGER& s : r.ScheduleTriggers) {
        out << QStringLiteral("schedule=%1/%2/%3").arg(s.ScheduleTypeID).arg(s.Type).arg(s.ControlScheduleID);
        for (const auto& e : s.OnceOffSchedules)
            out << QStringLiteral(" onceoff=%1/%2/%3")
                       .arg(e.Timestamp)
                       .arg(yes(e.IsEnabled))
                       .arg(e.OnceOffScheduleID);
        for (const auto& e : s.DailySchedules)
            out << QStringLiteral(" daily=%1/%2/%3")
                       .arg(e.TimeOfDay, yes(e.IsEnabled))
                       .arg(e.DailyScheduleID);
        for (const auto& e : s.WeeklySchedules)
            out << QStringLiteral(" weekly=%1/%2/%3/%4")
                       .arg(e.Day)
                       .arg(e.TimeOfDay)
                       .arg(yes(e.IsEnabled))
                       .arg(e.WeeklyScheduleID);
    }
    return out;
}

// The record of whichever ready signal the spy caught, with the kind's own fields added.
QStringList describeKind(const QVariant& record)
{
    // The caught value's meta type picks the record kind and its extra line; this comparison needs
    // the record types registered, which initTestCase does through registerControlBandMetaTypes
    // before any spy exists.
    if (record.metaType() == QMetaType::fromType<stCTRL_IO_OBJECT>()) {
        const auto r = record.value<stCTRL_IO_OBJECT>();
        return describe(r) << QStringLiteral("io=%1/%2/%3/%4")
                                  .arg(r.ControlCommandID)
                                  .arg(r.ControlCommand)
                                  .arg(r.IOMask)
                                  .arg(yes(r.IOState));
    }
    if (record.metaType() == QMetaType::fromType<stCTRL_TIME_OBJECT>()) {
        const auto r = record.value<stCTRL_TIME_OBJECT>();
        return describe(r) << QStringLiteral("time=%1/%2/%3/%4/%5")
                                  .arg(r.ControlCommandID)
                                  .arg(r.ControlCommand)
                                  .arg(r.IOMask)
                                  .arg(yes(r.IOState))
                                  .arg(r.Timestamp);
    }
    if (record.metaType() == QMetaType::fromType<stCTRL_CONF_OBJECT>()) {
        const auto r = record.value<stCTRL_CONF_OBJECT>();
        return describe(r) << QStringLiteral("conf=%1/%2/%3")
                                  .arg(r.ControlCommandID)
                                  .arg(r.ControlCommand, r.CommandData);
    }
    if (record.metaType() == QMetaType::fromType<stCTRL_RF_OBJECT>()) {
        const auto r = record.value<stCTRL_RF_OBJECT>();
        return describe(r)
               << QStringLiteral("rf=%1/%2/%3").arg(r.ControlCommandID).arg(r.ControlCommand, r.CommandData);
    }
    // Any other meta type lands here; QVariant::value then yields a default-constructed record, so
    // an unexpected kind shows up as a mismatch in the compared lines rather than a crash.
    const auto r = record.value<stCTRL_SUNSYNCDEYE_OBJECT>();
    return describe(r)
           << QStringLiteral("sunsynk=%1/%2/%3").arg(r.ControlCommandID).arg(r.ControlCommand, r.CommandData);
}

// Maps the rows' type numbers 1 to 5 onto the detail worker's ready signals in the same order as
// DetailPaths; any other number, 0 or 9 included, gives the fifth signal.
QMetaMethod readySignal(int type)
{
    switch (type) {
    case 1:
        return QMetaMethod::fromSignal(&GetControlBandDetailWorker::IOControlBandDetailsReady);
    case 2:
        return QMetaMethod::fromSignal(&GetControlBandDetailWorker::ConfControlBandDetailsReady);
    case 3:
        return QMetaMethod::fromSignal(&GetControlBandDetailWorker::TimeControlBandDetailsReady);
    case 4:
        return QMetaMethod::fromSignal(&GetControlBandDetailWorker::RFControlBandDetailsReady);
    default:
        return QMetaMethod::fromSignal(&GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady);
    }
}

// Indexed as type - 1, so type 1 reads "/GetIOControlBandDetails"; the order must stay in step
// with readySignal and DetailKeys, and a type outside 1 to 5 would index past the list.
const QStringList DetailPaths = {"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                                 "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                                 "/SunSynkControl/GetSunSynkControlBandDetails"};
// The site name the list is expected to show for the band created in standInCreatesAndEdits, which
// names only a gateway and no site.
const QString SeedSiteFive = QStringLiteral("Kloof Pump Station");

// The key under Info that wraps each type's details object, in the same order as DetailPaths;
// detailReader builds its scripted reply with it.
const QStringList DetailKeys = {"IOControlBandDetails", "ConfControlBandDetails", "TimeControlBandDetails",
                                "RFControlBandDetails", "SunSynkControlBandDetails"};

} // namespace

class TestControlBandWorkers : public QObject
{
    Q_OBJECT
private:
    // Created once in initTestCase and released in cleanupTestCase, so its recorded requests and
    // records carry over between tests unless init or reseed resets them.
    std::unique_ptr<StandInFixture> standIn;

    // Sends one request through a worker and reports whether it settled: false if, within
    // QTest::qWaitFor's timeout, the fixture has not recorded exactly one more request to the path
    // or the worker's transport still has requests pending.
    bool sendAndSettle(ManagementAPIWorker& worker, const QString& path, const QByteArray& reply,
                       const QString& body = QString())
    {
        // A null reply scripts nothing, so the fixture answers from its own records; an empty but
        // non-null array would still be scripted as the reply.
        if (!reply.isNull())
            (*standIn)->scriptNextReply(path, ScriptedReply{200, reply});
        // Counting before sending tells this request apart from earlier ones to the same path made
        // within the same test, which init does not clear.
        const int before = (*standIn)->requestsTo(path).size();
        // A null body leaves the text the worker last received; lookupsServedByTheStandIn relies
        // on this after calling SetRequestData itself.
        if (!body.isNull())
            worker.SetRequestData(body);
        worker.SendRequest();
        // Both conditions are needed: a recorded request only shows that the fixture received it,
        // and waiting for pendingCount to reach zero as well keeps the caller from reading the
        // spies while the reply is still in flight.
        return QTest::qWaitFor([&] {
            return (*standIn)->requestsTo(path).size() == before + 1 &&
                   worker.transport()->pendingCount() == 0;
        });
    }

    // Resets the stand-in's records between the tests that change them.
    void reseed() { QVERIFY((*standIn)->loadSeed()); }

private slots:
    void initTestCase()
    {
        // Registration comes before the fixture and before any spy, so QSignalSpy can hold the
        // control band record types as QVariant arguments and describeKind can compare their meta
        // types.
        registerControlBandMetaTypes();
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanupTestCase() { standIn.reset(); }
    // Clearing the recorded requests per test limits requestsTo and requests() to what the current
    // test sent; unknownTypeReportsAfterSendRequestReturns relies on this to see zero requests.
    void init() { (*standIn)->clearRequests(); }
    // No test may leave an override cursor behind, so a worker that sets one must restore it on
    // success, refusal and error alike.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row scripts one lookup reply and gives the Status and table the worker must emit; a
    // filled table's first row holds the two field names, and each later row one array element as
    // text.
    void lookups_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // Builds a successful reply whose Info is an array holding one object with the given id
        // and name fields, so rows can vary the value types.
        const auto one = [](const char* id, const char* name, const QJsonValue& idValue,
                            const QJsonValue& nameValue) {
            return envelope(true, "Success", QJsonArray{QJsonObject{{id, idValue}, {name, nameValue}}});
        };
        QTest::newRow("commands") << "/GetTemplateCommands"
                                  << one("ControlCommandID", "ControlCommand", 7, "RF Switch") << true
                                  << Rows{{"ControlCommandID", "ControlCommand"}, {"7", "RF Switch"}};
        QTest::newRow("peripherals") << "/GetControlPeripherals"
                                     << one("ControlPeripheralID", "Peripheral", 11, "Relay Output 1") << true
                                     << Rows{{"ControlPeripheralID", "Peripheral"}, {"11", "Relay Output 1"}};
        QTest::newRow("schedule types")
            << "/GetControlScheduleTypes" << one("ScheduleTypeID", "ScheduleType", 2, "Daily") << true
            << Rows{{"ScheduleTypeID", "ScheduleType"}, {"2", "Daily"}};
        QTest::newRow("targets") << "/GetControlTargets"
                                 << one("ControlTargetID", "ControlTarget", 4, "WSN Device") << true
                                 << Rows{{"ControlTargetID", "ControlTarget"}, {"4", "WSN Device"}};
        QTest::newRow("triggers") << "/GetControlTriggers"
                                  << one("TriggerTypeID", "TriggerType", 3, "Schedule") << true
                                  << Rows{{"TriggerTypeID", "TriggerType"}, {"3", "Schedule"}};
        QTest::newRow("types") << "/GetControlTypes" << one("ControlTypeID", "ControlType", 1, "IO") << true
                               << Rows{{"ControlTypeID", "ControlType"}, {"1", "IO"}};
        // A string id and a numeric name are not converted: they read as "0" and an empty name,
        // while the header row stays.
        QTest::newRow("id as a string, name as a number")
            << "/GetControlTypes" << one("ControlTypeID", "ControlType", "1", 5) << true
            << Rows{{"ControlTypeID", "ControlType"}, {"0", ""}};
        // Neither 1.5 nor 4294967296 reads as an int id, and the bare 3 in the array is not an
        // object; each of the three still gives a row of "0" and "".
        QTest::newRow("id with a fraction, id beyond int")
            << "/GetControlTargets"
            << envelope(true, "",
                        QJsonArray{QJsonObject{{"ControlTargetID", 1.5}},
                                   QJsonObject{{"ControlTargetID", 4294967296.0}}, 3})
            << true << Rows{{"ControlTargetID", "ControlTarget"}, {"0", ""}, {"0", ""}, {"0", ""}};
        // An empty array gives no rows at all, not even the header row.
        QTest::newRow("empty array") << "/GetControlTriggers" << envelope(true, "", QJsonArray{}) << true
                                     << Rows{};
        // Info must be an array to give rows; an object gives none, with Status still true.
        QTest::newRow("Info an object")
            << "/GetControlPeripherals" << envelope(true, "", QJsonObject{}) << true << Rows{};
        // A false Status makes the table a single row holding the server's Message.
        QTest::newRow("Status false")
            << "/GetControlScheduleTypes" << envelope(false, "No types.", QJsonValue::Null) << false
            << Rows{{"No types."}};
        // Only the JSON boolean true counts as success; the number 1 is a failure, and its Message
        // becomes the single row.
        QTest::newRow("Status the number 1")
            << "/GetTemplateCommands" << envelope(1, "Odd.", QJsonArray{}) << false << Rows{{"Odd."}};
    }
    void lookups()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        Subject subject = lookup(path);
        QSignalSpy spy(subject.worker.get(), subject.result);
        // Only the commands lookup is a POST carrying a target and type; the others are GETs with
        // an empty body, which the last check confirms.
        const bool isPost = path == QLatin1String("/GetTemplateCommands");
        QString body;
        if (isPost) {
            GetControlCommandsObject request;
            // Any target and type will do here because the reply is scripted; only the body that
            // was sent is compared.
            request.setTargetAndType(2, 4);
            body = request.toJson();
        }
        QVERIFY(sendAndSettle(*subject.worker, path, reply, body));
        QCOMPARE(spy.size(), 1);
        // The result signal carries Status first and the table second.
        QCOMPARE(spy.at(0).at(0).toBool(), status);
        QCOMPARE(rowsOf(spy.at(0).at(1)), rows);

        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, isPost ? QByteArray("POST") : QByteArray("GET"));
        // Lookups send the fixture's ApiKey header and no JWT header.
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(QString::fromUtf8(request.body), isPost ? body : QString());
    }

    void lookupsServedByTheStandIn()
    {
        // No reply is scripted, so the three schedule types come from the fixture's records, after
        // the header row.
        Subject schedules = lookup(QStringLiteral("/GetControlScheduleTypes"));
        QSignalSpy scheduleSpy(schedules.worker.get(), schedules.result);
        QVERIFY(sendAndSettle(*schedules.worker, QStringLiteral("/GetControlScheduleTypes"), QByteArray()));
        QCOMPARE(
            rowsOf(scheduleSpy.at(0).at(1)),
            (Rows{{"ScheduleTypeID", "ScheduleType"}, {"1", "Once-Off"}, {"2", "Daily"}, {"3", "Weekly"}}));

        // Commands are those of the target and type asked for; each request sends the text last set.
        GetControlCommandsWorker commands;
        QSignalSpy commandSpy(&commands, &GetControlCommandsWorker::AllControlCommandsReady);
        GetControlCommandsObject request;
        request.setTargetAndType(4, 5);
        QVERIFY(
            sendAndSettle(commands, QStringLiteral("/GetTemplateCommands"), QByteArray(), request.toJson()));
        QCOMPARE(rowsOf(commandSpy.at(0).at(1)), (Rows{{"ControlCommandID", "ControlCommand"},
                                                       {"9", "Grid Charge Enable"},
                                                       {"10", "Set Work Mode"}}));
        // Changing the object does not change the worker's text until SetRequestData is called;
        // the next send passes no body, so the recorded body must equal this new text.
        request.setTargetAndType(2, 1);
        commands.SetRequestData(request.toJson());
        QVERIFY(sendAndSettle(commands, QStringLiteral("/GetTemplateCommands"), QByteArray()));
        QCOMPARE(QString::fromUtf8(
                     (*standIn)->requestsTo(QStringLiteral("/GetTemplateCommands")).constLast().body),
                 request.toJson());
        // The second emission answers the second target and type, so its commands differ from the
        // first list.
        QCOMPARE(rowsOf(commandSpy.at(1).at(1)),
                 (Rows{{"ControlCommandID", "ControlCommand"}, {"1", "Set Relay"}, {"2", "Pulse Output"}}));
    }

    // Rows pair each change path with a reply and the Status and message the worker must emit. On
    // success the created or updated text comes from the worker, not from the reply's "Server
    // text"; a refusal passes the server's Message on.
    void changeReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        // The Info object carries a Status of its own, 4, which must not affect the outcome; only
        // the top-level Status counts.
        const QByteArray ok = envelope(true, "Server text", QJsonObject{{"Status", 4}});
        const QByteArray refused = envelope(false, "No such gateway.", QJsonValue::Null);
        const QString created = QStringLiteral("Control band created successfully.");
        const QString updated = QStringLiteral("Control band updated successfully.");
        // Four kinds give eight rows, a create and an edit for each; the fifth kind's paths have
        // another shape and are added by hand.
        for (const char* kind : {"IO", "Config", "Time", "RF"}) {
            const QString create = QStringLiteral("/Create%1ControlBand").arg(QLatin1String(kind));
            const QString edit = QStringLiteral("/Edit%1ControlBand").arg(QLatin1String(kind));
            QTest::newRow(qPrintable(create)) << create << ok << true << created;
            QTest::newRow(qPrintable(edit)) << edit << ok << true << updated;
        }
        QTest::newRow("SunSynk create")
            << "/SunSynkControl/CreateSunSynkControlBandDetails" << ok << true << created;
        QTest::newRow("SunSynk edit")
            << "/SunSynkControl/EditSunSynkControlBandDetails" << ok << true << updated;
        QTest::newRow("delete") << "/DeleteControlBand" << ok << true
                                << QStringLiteral("Control Band(s) deleted successfully.");
        QTest::newRow("edit refused")
            << "/EditIOControlBand" << refused << false << QStringLiteral("No such gateway.");
        QTest::newRow("delete refused")
            << "/DeleteControlBand" << refused << false << QStringLiteral("No such gateway.");
        QTest::newRow("Status the number 1")
            << "/CreateRFControlBand" << envelope(1, "One.", QJsonValue::Null) << false
            << QStringLiteral("One.");
        // A Message that is not a string reads as an empty QString, while the false Status still
        // comes through.
        QTest::newRow("Message not a string")
            << "/EditTimeControlBand" << envelope(false, 12, QJsonValue::Null) << false << QString();
    }
    void changeReplies()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);

        Subject subject = change(path);
        QSignalSpy spy(subject.worker.get(), subject.result);
        // A refusal is an ordinary result with Status false: no row, refused or not, may raise
        // WorkerError.
        QSignalSpy errors(subject.worker.get(), &ManagementAPIWorker::WorkerError);
        // Every change is a POST whose body must arrive byte for byte as given here, which the
        // recorded body confirms.
        const QString body = QStringLiteral("{\n    \"ControlBandID\": 5\n}\n");
        QVERIFY(sendAndSettle(*subject.worker, path, reply, body));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), status);
        QCOMPARE(spy.at(0).at(1).toString(), message);
        QCOMPARE(errors.size(), 0);

        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
    }

    // A 500 reply never reaches the result signal; the worker raises WorkerError with its own text
    // rather than the reply body "boom". The test waits on the error spy directly, since the error
    // is the only outcome expected.
    void transportFailureIsAWorkerError()
    {
        DeleteControlBandWorker worker;
        QSignalSpy spy(&worker, &DeleteControlBandWorker::ControlBandDeleted);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        (*standIn)->scriptNextReply(QStringLiteral("/DeleteControlBand"), ScriptedReply{500, "boom"});
        worker.SetRequestData(QStringLiteral("{}"));
        worker.SendRequest();
        QVERIFY(errors.wait());
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Internal server error."));
        QCOMPARE(spy.size(), 0);
    }

    // The enable/disable reply lists one result per band; every band that did not change adds a
    // message, and all the messages go into one row.
    void enableDisableCells_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        const auto info = [](const QJsonArray& results) { return envelope(true, "Success", results); };
        // A changed band adds no message, leaving one empty row rather than no rows.
        QTest::newRow("text id, changed")
            << info({QJsonObject{{"ControlBandID", "7"}, {"Status", true}}}) << true << Rows{{}};
        // The message joins "Control band ", the id and "could not be enabled/disabled." with no
        // space after the id, e.g. "Control band 7could not be enabled/disabled.".
        QTest::newRow("text id, not changed")
            << info({QJsonObject{{"ControlBandID", "7"}, {"Status", false}}}) << true
            << Rows{{"Control band 7could not be enabled/disabled."}};
        // The server sends numbers as well: their digits name the band.
        QTest::newRow("number id, not changed")
            << info({QJsonObject{{"ControlBandID", 81}, {"Status", false}}}) << true
            << Rows{{"Control band 81could not be enabled/disabled."}};
        // Three entries yield two messages. The first has no id, and its Status is the string
        // "true", not a bool, so it counts as unchanged with an empty id. The second changed and
        // adds nothing. The bare 3 reads as an entry with neither field and adds the second
        // message.
        QTest::newRow("no id, status not a bool, not an object")
            << info({QJsonObject{{"Status", "true"}}, QJsonObject{{"ControlBandID", 5}, {"Status", true}}, 3})
            << true
            << Rows{{"Control band could not be enabled/disabled.",
                     "Control band could not be enabled/disabled."}};
        // An Info that is an object, or no Info at all, gives no rows while Status stays true.
        QTest::newRow("Info an object") << envelope(true, "", QJsonObject{}) << true << Rows{};
        QTest::newRow("Info absent") << QByteArray(R"({"Status":true,"Message":""})") << true << Rows{};
        // A false Status gives the server's Message as the only row.
        QTest::newRow("Status false")
            << envelope(false, "Not allowed.", QJsonValue::Null) << false << Rows{{"Not allowed."}};
    }
    void enableDisableCells()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);

        EnableDisableControlBandWorker worker;
        // The result arrives through EnableDisableDone, which is declared on ManagementAPIWorker,
        // not on the worker's own class.
        QSignalSpy spy(&worker, &ManagementAPIWorker::EnableDisableDone);
        QVERIFY(
            sendAndSettle(worker, QStringLiteral("/EnableDisableControlBand"), reply, QStringLiteral("{}")));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), status);
        QCOMPARE(rowsOf(spy.at(0).at(1)), rows);
    }

    // Each row wraps one details object for a type and lists the lines describeKind must give.
    // Which lists and headers are read depends on the record's own values: notification triggers
    // with trigger type 2, schedule triggers with 3, the peripheral header with target 2 and the
    // WSN header with target 4.
    void detailReader_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("details");
        QTest::addColumn<QStringList>("expected");

        // The same object serves every kind; names are read as given and never derived from ids,
        // so the time row still shows "Notification" as its trigger text after its id becomes 3.
        const QJsonObject common{
            {"ControlBandID", 81},
            {"ControlBand", "Pump"},
            {"TriggerTypeID", 2},
            {"TriggerType", "Notification"},
            {"OrganisationID", 4},
            {"Organisation", "Ridgeview"},
            {"GatewayID", "00A4"},
            {"GatewayName", "Ridgeview Gateway"},
            {"ControlTargetID", 2},
            {"ControlTarget", "Gateway Peripheral"},
            {"ControlTypeID", 1},
            {"ControlType", "IO"},
            {"NotificationTriggers", QJsonArray{QJsonObject{{"NotificationBandID", 101},
                                                            {"Title", "Low"},
                                                            {"Organisation", "Ridgeview"},
                                                            {"Hysteresis", 5},
                                                            {"Ignore", 1},
                                                            {"NotificationType", "Email"},
                                                            {"IsEnabled", true}},
                                                7}},
            {"ScheduleTriggers", QJsonArray{QJsonObject{{"ScheduleTypeID", 1}}}},
            {"PeripheralHeader", QJsonObject{{"PeripheralID", 11}, {"Peripheral", "Relay 1"}}},
            {"WSNHeader", QJsonObject{{"DeviceID", "X"}, {"Name", "Y"}}}};
        // The second notification line comes from the bare 7 in NotificationTriggers, read as a
        // trigger of defaults; the WSN fields stay empty because target 2 reads only the
        // peripheral header.
        const QStringList commonText{"id=81 title=Pump trigger=2/Notification site=4/Ridgeview",
                                     "gateway=00A4/Ridgeview Gateway target=2/Gateway Peripheral type=1/IO",
                                     "peripheral=11/Relay 1 wsn=/",
                                     "notification=101/Low/Ridgeview/5/1/Email/true",
                                     "notification=0///0/0//false"};

        QJsonObject io = common;
        io.insert("ControlCommandID", 1);
        io.insert("ControlCommand", "Set Relay");
        io.insert("IOMask", 3);
        io.insert("IOState", true);
        QTest::newRow("IO: notifications only, peripheral header only")
            << 1 << io << (QStringList(commonText) << "io=1/Set Relay/3/true");

        // Each schedule trigger reads only the list its own ScheduleTypeID names. Type 2 keeps its
        // daily entry and drops the once-off one; type 1 reads once-off and type 3 weekly. Type 4
        // reads none, so "Monthly" gets a line with no entries. A missing Type leaves the text
        // empty, as in "schedule=1//34".
        QJsonObject time = common;
        time.insert("TriggerTypeID", 3);
        time.insert("ControlTargetID", 4);
        time.insert(
            "ScheduleTriggers",
            QJsonArray{
                QJsonObject{{"ScheduleTypeID", 2},
                            {"Type", "Daily"},
                            {"ControlScheduleID", 31},
                            {"DailySchedules",
                             QJsonArray{QJsonObject{
                                 {"TimeOfDay", "08:30:00"}, {"IsEnabled", true}, {"DailyScheduleID", 3101}}}},
                            {"OnceOffSchedules", QJsonArray{QJsonObject{{"Timestamp", "x"}}}}},
                QJsonObject{{"ScheduleTypeID", 1},
                            {"ControlScheduleID", 34},
                            {"OnceOffSchedules", QJsonArray{QJsonObject{{"Timestamp", "2025-07-05 09:00"},
                                                                        {"IsEnabled", false},
                                                                        {"OnceOffScheduleID", 3401}}}}},
                QJsonObject{{"ScheduleTypeID", 3},
                            {"ControlScheduleID", 32},
                            {"WeeklySchedules", QJsonArray{QJsonObject{{"Day", 2},
                                                                       {"TimeOfDay", "22:00"},
                                                                       {"IsEnabled", true},
                                                                       {"WeeklyScheduleID", 3202}}}}},
                QJsonObject{{"ScheduleTypeID", 4},
                            {"Type", "Monthly"},
                            {"ControlScheduleID", 35},
                            {"DailySchedules", QJsonArray{QJsonObject{{"TimeOfDay", "01:00"}}}}}});
        time.insert("ControlCommandID", 6);
        time.insert("ControlCommand", "Set Time");
        time.insert("IOMask", 2);
        time.insert("IOState", false);
        time.insert("Timestamp", "02:00:00");
        QTest::newRow("Time: schedules by their own type, WSN header only")
            << 3 << time
            << QStringList{"id=81 title=Pump trigger=3/Notification site=4/Ridgeview",
                           "gateway=00A4/Ridgeview Gateway target=4/Gateway Peripheral type=1/IO",
                           "peripheral=0/ wsn=X/Y",
                           "schedule=2/Daily/31",
                           " daily=08:30:00/true/3101",
                           "schedule=1//34",
                           " onceoff=2025-07-05 09:00/false/3401",
                           "schedule=3//32",
                           " weekly=2/22:00/true/3202",
                           "schedule=4/Monthly/35",
                           "time=6/Set Time/2/false/02:00:00"};

        // Trigger 1 and target 1 leave out both lists and both headers, although the common object
        // still holds them; the missing ControlCommand gives "conf=5//APN=iot".
        QJsonObject conf = common;
        conf.insert("TriggerTypeID", 1);
        conf.insert("ControlTargetID", 1);
        conf.insert("CommandData", "APN=iot");
        conf.insert("ControlCommandID", 5);
        QTest::newRow("Config: trigger 1 and target 1 read no lists or headers")
            << 2 << conf
            << QStringList{"id=81 title=Pump trigger=1/Notification site=4/Ridgeview",
                           "gateway=00A4/Ridgeview Gateway target=1/Gateway Peripheral type=1/IO",
                           "peripheral=0/ wsn=/", "conf=5//APN=iot"};

        // Every value of the wrong JSON type reads as its default: the string "81" as id 0, 2.5
        // and 1e12 as 0, the number 12 as an empty gateway, true as empty command data and "9" as
        // command 0. Only ControlTargetID 4 is read, and the WSN header it selects gives nothing
        // because its DeviceID is a number.
        const QJsonObject wrongTypes{{"ControlBandID", "81"},
                                     {"ControlBand", 5},
                                     {"TriggerTypeID", 2.5},
                                     {"OrganisationID", 1e12},
                                     {"GatewayID", 12},
                                     {"ControlTargetID", 4},
                                     {"WSNHeader", QJsonObject{{"DeviceID", 12}}},
                                     {"CommandData", true},
                                     {"ControlCommandID", "9"}};
        QTest::newRow("RF: values of other types read as defaults")
            << 4 << wrongTypes
            << QStringList{"id=0 title= trigger=0/ site=0/", "gateway=/ target=4/ type=0/",
                           "peripheral=0/ wsn=/", "rf=0//"};
        // An empty object gives every field its default in the fifth kind's record.
        QTest::newRow("SunSynk/Deye: empty details")
            << 5 << QJsonObject{}
            << QStringList{"id=0 title= trigger=0/ site=0/", "gateway=/ target=0/ type=0/",
                           "peripheral=0/ wsn=/", "sunsynk=0//"};
    }
    void detailReader()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, details);
        QFETCH(QStringList, expected);

        // controlTypeOf turns the row's number into the worker's type, which decides both its path
        // and its signal; the scripted path and the spied signal must match it.
        GetControlBandDetailWorker worker(nullptr, controlTypeOf(type));
        QSignalSpy ready(&worker, readySignal(type));
        QSignalSpy errors(&worker, &GetControlBandDetailWorker::GetDetailsError);
        // Only this path is scripted, so the worker must post to exactly this path for the settle
        // wait to succeed.
        const QString path = DetailPaths.at(type - 1);
        GetControlBandDetailsObject request;
        request.setControlBandID(81);
        QVERIFY(sendAndSettle(worker, path,
                              envelope(true, "Success", QJsonObject{{DetailKeys.at(type - 1), details}}),
                              request.toJson()));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(errors.size(), 0);
        // The ready signal carries Status, then the record, then the reply's Message.
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(ready.at(0).at(2).toString(), QStringLiteral("Success"));
        QCOMPARE(describeKind(ready.at(0).at(1)), expected);
        const RecordedRequest sent = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(QString::fromUtf8(sent.body), request.toJson());
        QVERIFY(!sent.hasHeader("JWT"));
    }

    // A failed details reply, whether its Status is false or the number 1, must raise only
    // GetDetailsError with the server's Message, never the ready signal.
    void detailFailuresGoOnlyToTheErrorSignal_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("Status false")
            << envelope(false, "No such band.", QJsonValue::Null) << "No such band.";
        QTest::newRow("Status the number 1") << envelope(1, "One.", QJsonObject{}) << "One.";
    }
    void detailFailuresGoOnlyToTheErrorSignal()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        GetControlBandDetailWorker worker(nullptr, CTRL_TYPE_RF);
        QSignalSpy ready(&worker, &GetControlBandDetailWorker::RFControlBandDetailsReady);
        QSignalSpy errors(&worker, &GetControlBandDetailWorker::GetDetailsError);
        QVERIFY(
            sendAndSettle(worker, QStringLiteral("/GetRFControlBandDetails"), reply, QStringLiteral("{}")));
        QCOMPARE(ready.size(), 0);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), message);
    }

    // An unknown type sends no request. Its error is not emitted inside SendRequest, since the
    // count is still zero right after it; it comes later from the event loop that errors.wait
    // runs.
    void unknownTypeReportsAfterSendRequestReturns()
    {
        GetControlBandDetailWorker worker(nullptr, controlTypeOf(9));
        QSignalSpy errors(&worker, &GetControlBandDetailWorker::GetDetailsError);
        worker.SetRequestData(QStringLiteral("{}"));
        worker.SendRequest();
        QCOMPARE(errors.size(), 0);
        QVERIFY(errors.wait());
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("An invalid type was received."));
        QCOMPARE((*standIn)->requests().size(), 0);
    }

    // The stand-in's detail paths resolve every name from its records.
    void standInDetails_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("expected");
        // Given only a band id, the fixture fills in titles, sites, gateway names and command
        // names from its records; band 81 is an IO band on a peripheral, fired by one notification
        // band.
        QTest::newRow("IO, peripheral, notifications")
            << 1 << 81
            << QStringList{"id=81 title=Start backup pump on low level trigger=2/Notification "
                           "site=4/Ridgeview Reservoir",
                           "gateway=00A4C1384000/Ridgeview Gateway target=2/Gateway Peripheral type=1/IO",
                           "peripheral=11/Relay Output 1 wsn=/",
                           "notification=101/Reservoir level low/Ridgeview Reservoir/5/0/Email/true",
                           "io=1/Set Relay/1/true"};
        // Band 85 uses a WSN device and one weekly schedule with five entries.
        QTest::newRow("SunSynk/Deye, WSN device, weekly schedule")
            << 5 << 85
            << QStringList{"id=85 title=Towers inverter grid charge off-peak trigger=3/Schedule "
                           "site=8/Meridian Towers",
                           "gateway=00A4C1388260/Meridian Gateway target=4/WSN Device type=5/SunSynk/Deye",
                           "peripheral=0/ wsn=00A4C13882BF/Meridian Inverter 1",
                           "schedule=3/Weekly/32",
                           " weekly=2/22:00/true/3202",
                           " weekly=3/22:00/true/3203",
                           " weekly=4/22:00/true/3204",
                           " weekly=5/22:00/true/3205",
                           " weekly=6/22:00/true/3206",
                           "sunsynk=9/Grid Charge Enable/GC=1;SOC=80"};
    }
    void standInDetails()
    {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QStringList, expected);
        GetControlBandDetailWorker worker(nullptr, controlTypeOf(type));
        QSignalSpy ready(&worker, readySignal(type));
        GetControlBandDetailsObject request;
        request.setControlBandID(id);
        // Nothing is scripted, so the fixture answers from its records for the band id in the
        // body.
        QVERIFY(sendAndSettle(worker, DetailPaths.at(type - 1), QByteArray(), request.toJson()));
        QCOMPARE(ready.size(), 1);
        const QStringList described = describeKind(ready.at(0).at(1));
        QCOMPARE(described, expected);
    }

    // Creates an IO band, reads it back through the list and the details to check the ids given to
    // new records, then edits it and reads it again. reseed comes first so the new band's id is
    // the same on every run, 89 below.
    void standInCreatesAndEdits()
    {
        reseed();
        AlterIOControlBandObject create(nullptr, false);
        stCTRL_IO_OBJECT io;
        io.ControlBand = QStringLiteral("Kloof pump relay");
        io.TriggerTypeID = 3;
        io.ControlTargetID = 2;
        io.GatewayID = QStringLiteral("00A4C1385098");
        io.PeripheralHeader.PeripheralID = 12;
        stCTRL_SCHEDULE_TRIGGER weekly;
        weekly.ScheduleTypeID = 3;
        // New entries send id 0; ids are given to them when the band is stored.
        weekly.WeeklySchedules = {{2, QStringLiteral("06:00"), true, 0},
                                  {4, QStringLiteral("06:30"), false, 0}};
        io.ScheduleTriggers = {weekly};
        io.ControlCommandID = 2;
        io.IOMask = 4;
        io.IOState = true;
        create.setIOObject(io);
        create.setUserEmail(QStringLiteral("ann@example.invalid"));
        create.setReason(QStringLiteral("New Control Band"));
        AlterIOControlBandWorker creator(nullptr, false);
        QSignalSpy created(&creator, &AlterIOControlBandWorker::IOControlBandAltered);
        QVERIFY(
            sendAndSettle(creator, QStringLiteral("/CreateIOControlBand"), QByteArray(), create.toJson()));
        // The first argument is Status, true when the create is accepted.
        QCOMPARE(created.at(0).at(0).toBool(), true);

        // The list shows it under the gateway's site; its details carry new schedule and entry ids.
        GetControlBandsWorker list;
        QSignalSpy listed(&list, &GetControlBandsWorker::AllControlBandsReady);
        QVERIFY(sendAndSettle(list, QStringLiteral("/GetControlBands"), QByteArray()));
        // The new band is the last row: its first four cells are "89", "1", the title and the
        // site, and cell 9 holds "True".
        const Rows rows = rowsOf(listed.at(0).at(1));
        QCOMPARE(rows.constLast().mid(0, 4), (QList<QString>{"89", "1", "Kloof pump relay", SeedSiteFive}));
        QCOMPARE(rows.constLast().at(9), QStringLiteral("True"));

        GetControlBandDetailWorker details(nullptr, CTRL_TYPE_IO);
        QSignalSpy ready(&details, &GetControlBandDetailWorker::IOControlBandDetailsReady);
        GetControlBandDetailsObject request;
        request.setControlBandID(89);
        QVERIFY(sendAndSettle(details, DetailPaths.at(0), QByteArray(), request.toJson()));
        stCTRL_IO_OBJECT stored = ready.at(0).at(1).value<stCTRL_IO_OBJECT>();
        // mid(2) skips the id and gateway lines. The peripheral name is filled in from id 12
        // alone, and the schedule and its two entries now carry ids 35, 3207 and 3208.
        QCOMPARE(describe(stored).mid(2),
                 (QStringList{"peripheral=12/Relay Output 2 wsn=/", "schedule=3/Weekly/35",
                              " weekly=2/06:00/true/3207", " weekly=4/06:30/false/3208"}));
        // The command name is likewise filled in from the id 2 that was sent.
        QCOMPARE(stored.ControlCommand, QStringLiteral("Pulse Output"));

        // An edit keeps the ids it sends and gives new entries new ones.
        stored.ControlBand = QStringLiteral("Kloof pump relay 2");
        // The appended entry has id 0, while the stored ones keep the ids read back.
        stored.ScheduleTriggers[0].WeeklySchedules.append({7, QStringLiteral("07:00"), true, 0});
        AlterIOControlBandObject edit(nullptr, true);
        edit.setIOObject(stored);
        AlterIOControlBandWorker editor(nullptr, true);
        QSignalSpy edited(&editor, &AlterIOControlBandWorker::IOControlBandAltered);
        QVERIFY(sendAndSettle(editor, QStringLiteral("/EditIOControlBand"), QByteArray(), edit.toJson()));
        QCOMPARE(edited.at(0).at(0).toBool(), true);
        // The same worker and request read the band again; the spy's second entry holds the edited
        // record.
        QVERIFY(sendAndSettle(details, DetailPaths.at(0), QByteArray(), request.toJson()));
        const stCTRL_IO_OBJECT again = ready.at(1).at(1).value<stCTRL_IO_OBJECT>();
        QCOMPARE(again.ControlBand, QStringLiteral("Kloof pump relay 2"));
        // mid(3) also skips the peripheral line. The schedule keeps 35, the stored entries keep
        // 3207 and 3208, and the new entry gets 3209.
        QCOMPARE(describe(again).mid(3),
                 (QStringList{"schedule=3/Weekly/35", " weekly=2/06:00/true/3207",
                              " weekly=4/06:30/false/3208", " weekly=7/07:00/true/3209"}));
    }

    // Each row breaks one field of an otherwise valid config band and gives the refusal message
    // the fixture must send.
    void standInRefusesChanges_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");

        // A title of spaces alone counts as missing.
        QTest::newRow("missing title")
            << "/CreateConfigControlBand"
            << "ControlBand" << QJsonValue("  ") << "A control band title is required.";
        QTest::newRow("unknown trigger")
            << "/CreateConfigControlBand"
            << "TriggerTypeID" << QJsonValue(9) << "The trigger type is not known.";
        QTest::newRow("target 3") << "/CreateConfigControlBand"
                                  << "ControlTargetID" << QJsonValue(3) << "The control target is not known.";
        QTest::newRow("a device that is no gateway")
            << "/CreateConfigControlBand"
            << "GatewayID" << QJsonValue("00A4C1384013") << "The gateway is not known.";
        QTest::newRow("unknown peripheral")
            << "/CreateConfigControlBand"
            << "PeripheralHeader" << QJsonValue(QJsonObject{{"PeripheralID", 99}})
            << "The peripheral is not known.";
        QTest::newRow("unknown WSN device")
            << "/CreateConfigControlBand"
            << "WSNHeader" << QJsonValue(QJsonObject{{"DeviceID", "00A4C1FFFFFF"}})
            << "The WSN device is not known.";
        // One unknown id among known ones is enough for a refusal.
        QTest::newRow("unknown notification band")
            << "/CreateConfigControlBand"
            << "NotificationTriggers"
            << QJsonValue(QJsonArray{QJsonObject{{"NotificationBandID", 101}},
                                     QJsonObject{{"NotificationBandID", 999}}})
            << "A notification band is not known.";
        QTest::newRow("command of another type")
            << "/CreateConfigControlBand"
            << "ControlCommandID" << QJsonValue(1) << "The command is not known for this target and type.";
        // Edits check the band id itself: 999 is absent, while 83 exists under another control
        // type.
        QTest::newRow("edit of an unknown band")
            << "/EditConfigControlBand"
            << "ControlBandID" << QJsonValue(999) << "The control band does not exist.";
        QTest::newRow("edit of another type's band")
            << "/EditConfigControlBand"
            << "ControlBandID" << QJsonValue(83) << "The control band is of another control type.";
    }
    void standInRefusesChanges()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        reseed();
        // A valid band: gateway peripheral 11 on Ridgeview's gateway, fired by notification band 101.
        QJsonObject command{{"ControlBand", "Pump config"},
                            {"TriggerTypeID", 2},
                            {"GatewayID", "00A4C1384000"},
                            {"ControlTargetID", 2},
                            {"ControlBandID", 88},
                            {"NotificationTriggers", QJsonArray{QJsonObject{{"NotificationBandID", 101}}}},
                            {"PeripheralHeader", QJsonObject{{"PeripheralID", 11}}},
                            {"ControlCommandID", 3},
                            {"CommandData", "M=1"}};
        // Every row but the target row uses target 1, so the peripheral header in the valid
        // command goes unread there.
        command.insert("ControlTargetID", key == QLatin1String("ControlTargetID") ? value : QJsonValue(1));
        // A header is read only with the target that has one.
        if (key == QLatin1String("PeripheralHeader"))
            command.insert("ControlTargetID", 2);
        else if (key == QLatin1String("WSNHeader"))
            command.insert("ControlTargetID", 4);
        // The broken field is inserted last so it overrides the valid value under the same key.
        command.insert(key, value);
        // The band goes under ConfigControlObject, with UserEmail and Reason beside it.
        const QByteArray body =
            QJsonDocument(QJsonObject{{"ConfigControlObject", command}, {"UserEmail", "a@b"}, {"Reason", ""}})
                .toJson();

        Subject subject = change(path);
        QSignalSpy spy(subject.worker.get(), subject.result);
        // The hand-built body is sent unchanged as the worker's request text.
        QVERIFY(sendAndSettle(*subject.worker, path, QByteArray(), QString::fromUtf8(body)));
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(0).at(1).toString(), message);
        // The fixture still holds the eight seeded bands, so a refused create adds nothing.
        QCOMPARE((*standIn)->data().value("controlBands").toArray().size(), 8);
    }

    // A daily entry at "25:00" is not a valid time of day; the rest is a valid RF band on a
    // peripheral, so this single entry is what makes the fixture refuse the create.
    void standInRefusesAMalformedScheduleEntry()
    {
        reseed();
        stCTRL_RF_OBJECT rf;
        rf.ControlBand = QStringLiteral("Signage");
        rf.TriggerTypeID = 3;
        rf.ControlTargetID = 2;
        rf.GatewayID = QStringLiteral("00A4C13892F8");
        rf.PeripheralHeader.PeripheralID = 21;
        rf.ControlCommandID = 7;
        stCTRL_SCHEDULE_TRIGGER daily;
        daily.ScheduleTypeID = 2;
        daily.DailySchedules = {{QStringLiteral("25:00"), true, 0}};
        rf.ScheduleTriggers = {daily};
        AlterRFControlBandObject request(nullptr, false);
        request.setRFObject(rf);
        AlterRFControlBandWorker worker(nullptr, false);
        QSignalSpy spy(&worker, &AlterRFControlBandWorker::RFControlBandAltered);
        QVERIFY(
            sendAndSettle(worker, QStringLiteral("/CreateRFControlBand"), QByteArray(), request.toJson()));
        QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("A schedule entry is malformed."));
        QCOMPARE(spy.at(0).at(0).toBool(), false);
    }

    // The fixture's detail failures reach GetDetailsError: band 83 is not an IO band and 999 does
    // not exist, and the second failure is the spy's second entry.
    void standInDetailOfAnotherTypeFails()
    {
        GetControlBandDetailWorker worker(nullptr, CTRL_TYPE_IO);
        QSignalSpy errors(&worker, &GetControlBandDetailWorker::GetDetailsError);
        GetControlBandDetailsObject request;
        request.setControlBandID(83);
        QVERIFY(sendAndSettle(worker, DetailPaths.at(0), QByteArray(), request.toJson()));
        QCOMPARE(errors.at(0).at(0).toString(),
                 QStringLiteral("The control band is of another control type."));
        request.setControlBandID(999);
        QVERIFY(sendAndSettle(worker, DetailPaths.at(0), QByteArray(), request.toJson()));
        QCOMPARE(errors.at(1).at(0).toString(), QStringLiteral("The control band does not exist."));
    }

    // Deleting an absent band is refused with a message; deleting 82 leaves seven of the eight
    // seeded bands.
    void standInDeletesAndFlips()
    {
        reseed();
        DeleteControlBandWorker remover;
        QSignalSpy deleted(&remover, &DeleteControlBandWorker::ControlBandDeleted);
        DeleteControlBandObject remove;
        remove.setControlBandID(999);
        QVERIFY(sendAndSettle(remover, QStringLiteral("/DeleteControlBand"), QByteArray(), remove.toJson()));
        QCOMPARE(deleted.at(0).at(1).toString(), QStringLiteral("The control band does not exist."));
        remove.setControlBandID(82);
        QVERIFY(sendAndSettle(remover, QStringLiteral("/DeleteControlBand"), QByteArray(), remove.toJson()));
        QCOMPARE(deleted.at(1).at(0).toBool(), true);
        QCOMPARE((*standIn)->data().value("controlBands").toArray().size(), 7);

        EnableDisableControlBandWorker flipper;
        QSignalSpy flipped(&flipper, &ManagementAPIWorker::EnableDisableDone);
        EnableDisableControlBandObject flip;
        // Band 82 was just deleted, so it alone is reported as not changed; 81 and 87 change
        // without a message.
        flip.addControlBandID(81);
        flip.addControlBandID(82);
        flip.addControlBandID(87);
        QVERIFY(
            sendAndSettle(flipper, QStringLiteral("/EnableDisableControlBand"), QByteArray(), flip.toJson()));
        QCOMPARE(flipped.at(0).at(0).toBool(), true);
        QCOMPARE(rowsOf(flipped.at(0).at(1)), (Rows{{"Control band 82could not be enabled/disabled."}}));

        GetControlBandsWorker list;
        QSignalSpy listed(&list, &GetControlBandsWorker::AllControlBandsReady);
        QVERIFY(sendAndSettle(list, QStringLiteral("/GetControlBands"), QByteArray()));
        QStringList states;
        // mid(1) skips the header row; each state pairs the id in cell 0 with the enabled text in
        // cell 9, showing 81 as "False", 87 as "True" and no 82.
        for (const QList<QString>& row : rowsOf(listed.at(0).at(1)).mid(1))
            states << row.at(0) + QLatin1Char('=') + row.at(9);
        QCOMPARE(states,
                 (QStringList{"81=False", "83=True", "84=True", "85=True", "86=True", "87=True", "88=True"}));
    }
};

// QTEST_MAIN supplies main: it creates the application object, then runs initTestCase, each test
// slot for each of its data rows between init and cleanup, and finally cleanupTestCase.
QTEST_MAIN(TestControlBandWorkers)
#include "tst_controlbandworkers.moc"
