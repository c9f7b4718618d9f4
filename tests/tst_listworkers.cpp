/*
 * Data-driven Qt tests that run every list worker in cases() against the StandInFixture HTTP
 * server and check both the request it sends and the table it emits. Each test row names a worker.
 * sendAndWait builds a fresh worker through the case's maker, sets its JSON body when the case has
 * one, and fires the request, while a QSignalSpy on the worker's list signal collects the (ok,
 * TableData) result. Before sending, a test may script the fixture's next reply for the case's
 * path, so the same worker is fed full records, wrongly typed records, envelopes without records,
 * unreadable bodies and HTTP failures. init clears the fixture's request log so requestsTo sees
 * only the current row's traffic.
 */
#include "StandInFixture.h"

#include "api/Endpoints.h"
#include "api/ManagementAPIWorker.h"
#include "api/objects/notifications/GetUserNotificationsObject.h"
#include "api/objects/users/GetUsersDetailsInOrganisationObject.h"
#include "api/objects/users/GetUsersInOrganisationObject.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"
#include "api/workers/dashboards/GetDashboardGroupsWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/kelvaron/GetKelvaronWorker.h"
#include "api/workers/notifications/GetNotificationsWorker.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/services/GetServicesWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "api/workers/users/GetUsersDetailsInOrganisationWorker.h"
#include "api/workers/users/GetUsersInOrganisationWorker.h"
#include "api/workers/users/GetUsersWorker.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

using Table = QList<QList<QString>>;

// Keeps a worker and the spy on its list signal together so both live for the whole test.
struct MadeWorker {
    // Declared before lists, so it is destroyed after the spy that watches it.
    std::unique_ptr<ManagementAPIWorker> worker;
    std::unique_ptr<QSignalSpy> lists; // the worker's own list signal
};

using WorkerMaker = std::function<MadeWorker(const QString& jwt)>;

// Returns a factory bound to one worker type, so the cases table can hold workers of different
// classes behind one std::function type. Worker is deduced from the signal's class, e.g.
// maker(&GetUsersWorker::AllUsersReady) yields a factory of GetUsersWorker.
template <typename Worker> WorkerMaker maker(void (Worker::*listSignal)(bool, TableData))
{
    return [listSignal](const QString& jwt) {
        std::unique_ptr<Worker> worker;
        // Chosen at compile time: workers with a (parent, JWT) constructor get the fixture's
        // token, the rest get a parent only. No parent is passed, so the unique_ptr owns the
        // worker.
        if constexpr (std::is_constructible_v<Worker, QObject*, QString>)
            worker = std::make_unique<Worker>(nullptr, jwt);
        else
            worker = std::make_unique<Worker>(nullptr);
        // The spy exists before any request is sent, so a reply arriving on a later event-loop
        // turn is always counted.
        auto lists = std::make_unique<QSignalSpy>(worker.get(), listSignal);
        // Moving converts unique_ptr<Worker> to unique_ptr<ManagementAPIWorker>, giving every case
        // the same result type.
        return MadeWorker{std::move(worker), std::move(lists)};
    };
}

// Serialises a request object carrying only the site number. For 6 the cases expect it to equal
// SiteSixBody byte for byte, so toJson's indentation and final newline are part of the check.
template <typename Object> QString siteBody(int site)
{
    Object object;
    object.setOrganisationID(site);
    return object.toJson();
}

// One worker's expectations: how to build it, which endpoint it must hit and how, and the table it
// must produce from given records.
struct ListCase {
    WorkerMaker make;
    // Used both to look up recorded requests and to script the next reply for this worker.
    QString path;
    QByteArray method;
    // Whether the request must carry a JWT header; sendsItsRequest also compares it with the
    // Endpoints entry for the path.
    bool sendsToken;
    std::function<QString()> requestJson; // empty for the GET lists
    // Exact bytes the fixture must record as the body; empty for the GET cases.
    QByteArray expectedBody;
    // Header row the worker emits first; its length is the width every emitted row must have.
    QList<QString> titles;
    QByteArray sample; // one record as the server sends it
    // Cells the worker must make from sample, in titles order. Titles need not match the JSON
    // keys, e.g. the Organisation key fills the Site column.
    QList<QString> sampleRow;
    // Numbers fall back to 0, text to empty, and flags to False or false depending on the worker,
    // as the rows show.
    QList<QString> defaultsRow; // a record with every value missing or of the wrong type
};

// toJson output expected for a site of 6: four-space indent and a trailing newline.
const QByteArray SiteSixBody = QByteArrayLiteral("{\n    \"OrganisationID\": 6\n}\n");

// The cases, keyed by the worker's class name.
const QMap<QString, ListCase>& cases()
{
    // Built on first call and shared by every test. QMap keeps keys sorted, so data rows run in
    // alphabetical worker order.
    static const QMap<QString, ListCase> all{
        {QStringLiteral("GetOrganisationsWorker"),
         {maker(&GetOrganisationsWorker::AllOrganisationsReady),
          "/GetOrganisations",
          "GET",
          true,
          {},
          {},
          {"OrganisationID", "Site", "Parent", "ContactPerson", "QLNVRNumber", "TotalDevices", "TotalUsers"},
          R"({"OrganisationID":6,"Name":"Eastgate Substation","Parent":"Dorvik Utilities Group",
              "ContactPerson":"Johan Pretorius","QLNVRNumber":"QLNVR-20106","TotalDevices":9,"TotalUsers":5})",
          {"6", "Eastgate Substation", "Dorvik Utilities Group", "Johan Pretorius", "QLNVR-20106", "9", "5"},
          {"0", "", "", "", "", "0", "0"}}},
        {QStringLiteral("GetParentsWorker"),
         {maker(&GetParentsWorker::AllParentsReady),
          "/GetParents",
          "GET",
          true,
          {},
          {},
          {"OrganisationID", "Name"},
          R"({"OrganisationID":3,"Name":"Dorvik Water Division"})",
          {"3", "Dorvik Water Division"},
          {"0", ""}}},
        {QStringLiteral("GetOrganisationsAndParentsWorker"),
         {maker(&GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady),
          "/GetOrganisationsAndParents",
          "GET",
          true,
          {},
          {},
          {"OrganisationID", "Name", "ParentID", "IsParent"},
          R"({"OrganisationID":3,"Name":"Dorvik Water Division","ParentID":1,"IsParent":true})",
          {"3", "Dorvik Water Division", "1", "true"},
          {"0", "", "0", "false"}}},
        {QStringLiteral("GetUsersWorker"),
         {maker(&GetUsersWorker::AllUsersReady),
          "/GetUsers",
          "GET",
          true,
          {},
          {},
          {"UserID", "Email", "Title", "Firstname", "Lastname", "Phone", "Sites"},
          R"({"UserID":"5a0c","Email":"anele.zulu@dorvikutilities.co.za","Title":"Ms","Firstname":"Anele",
              "Lastname":"Zulu","Phone":"0824416746","Organisations":"Kloof Pump Station, Ridgeview Reservoir"})",
          {"5a0c", "anele.zulu@dorvikutilities.co.za", "Ms", "Anele", "Zulu", "0824416746",
           "Kloof Pump Station, Ridgeview Reservoir"},
          {"", "", "", "", "", "", ""}}},
        {QStringLiteral("GetUsersInOrganisationWorker"),
         {maker(&GetUsersInOrganisationWorker::AllUsersInOrgReady),
          "/GetUsersInOrganisation",
          "POST",
          true,
          [] { return siteBody<GetUsersInOrganisationObject>(6); },
          SiteSixBody,
          {"UserID", "FirstName", "LastName"},
          R"({"UserID":"5a0c","FirstName":"Anele","LastName":"Zulu"})",
          {"5a0c", "Anele", "Zulu"},
          {"", "", ""}}},
        {QStringLiteral("GetUsersDetailsInOrganisationWorker"),
         {maker(&GetUsersDetailsInOrganisationWorker::AllUsersReady),
          "/GetUsersDetailsInOrganisation",
          "POST",
          true,
          [] { return siteBody<GetUsersDetailsInOrganisationObject>(6); },
          SiteSixBody,
          {"UserID", "Email", "FirstName", "LastName", "Sites", "HasMultipleOrganisations"},
          R"({"UserID":"5a0c","Email":"anele.zulu@dorvikutilities.co.za","FirstName":"Anele","LastName":"Zulu",
              "Organisations":"Kloof Pump Station, Ridgeview Reservoir","HasMultipleOrganisations":true})",
          {"5a0c", "anele.zulu@dorvikutilities.co.za", "Anele", "Zulu",
           "Kloof Pump Station, Ridgeview Reservoir", "True"},
          {"", "", "", "", "", "False"}}},
        {QStringLiteral("GetUserRolesWorker"),
         {maker(&GetUserRolesWorker::AllUserRolesReady),
          "/GetUserRoles",
          "GET",
          false,
          {},
          {},
          {"UserRoleID", "Role"},
          R"({"UserRoleID":3,"Role":"Technician"})",
          {"3", "Technician"},
          {"0", ""}}},
        {QStringLiteral("GetUserNotificationsWorker"),
         {maker(&GetUserNotificationsWorker::UserNotificationsReady),
          "/GetUserNotificationsController/GetUserNotifications",
          "POST",
          false,
          [] {
              // The body comes from the request object so the check covers its serialisation; the
              // expected bytes below pin the layout.
              GetUserNotificationsObject object;
              object.setUserID(QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9"));
              return object.toJson();
          },
          QByteArrayLiteral("{\n    \"UserID\": \"0b351de2-e70b-561b-9414-b08c18bb07f9\"\n}\n"),
          {"NotificationBandID", "Notification", "Message", "Site", "Hysteresis", "Ignore",
           "MaxNotifications", "NotificationType"},
          R"({"NotificationBandID":107,"Notification":"Freezer temperature high","Message":"Too warm.",
              "Organisation":"Harbour Cold Storage","Hysteresis":-3,"Ignore":60,"MaxNotifications":5,
              "NotificationType":"SMS"})",
          {"107", "Freezer temperature high", "Too warm.", "Harbour Cold Storage", "-3", "60", "5", "SMS"},
          {"0", "", "", "", "0", "0", "0", ""}}},
        {QStringLiteral("GetDevicesWorker"),
         {maker(&GetDevicesWorker::AllDevicesReady),
          "/GetDevices",
          "GET",
          true,
          {},
          {},
          {"UID", "SerialNumber", "Name", "Site", "DeviceType", "ConfigNumber", "HardwareVersion",
           "SoftwareVersion", "NextPostingTime", "PostingTimeCountdown"},
          R"({"UID":"00A4C1386013","SerialNumber":"SN-240122","Name":"Eastgate Power 1","Organisation":"Eastgate Substation",
              "DeviceType":"Power Meter","ConfigNumber":"CFG-302","HardwareVersion":"Rev B","SoftwareVersion":"2.5.0",
              "NextPostingTime":"2025-06-14 10:15:00","PostingTimeCountdown":"00:04:12"})",
          {"00A4C1386013", "SN-240122", "Eastgate Power 1", "Eastgate Substation", "Power Meter", "CFG-302",
           "Rev B", "2.5.0", "2025-06-14 10:15:00", "00:04:12"},
          {"", "", "", "", "", "", "", "", "", ""}}},
        {QStringLiteral("GetNotificationsWorker"),
         {maker(&GetNotificationsWorker::AllNotificationsReady),
          "/GetNotifications",
          "GET",
          true,
          {},
          {},
          {"NotificationBandID", "Notification", "Message", "Site", "Hysteresis", "Ignore",
           "MaxNotifications", "NotificationType", "FirstNotificationTime", "IsEnabled"},
          R"({"NotificationBandID":107,"Notification":"Freezer temperature high","Message":"Too warm.",
              "Organisation":"Harbour Cold Storage","Hysteresis":-3,"Ignore":60,"MaxNotifications":5,
              "NotificationType":"SMS","FirstNotificationTime":"2025-05-09 11:18:14","IsEnabled":true})",
          {"107", "Freezer temperature high", "Too warm.", "Harbour Cold Storage", "-3", "60", "5", "SMS",
           "2025-05-09 11:18:14", "True"},
          {"0", "", "", "", "0", "0", "0", "", "", "False"}}},
        {QStringLiteral("GetServicesWorker"),
         {maker(&GetServicesWorker::AllServicesReady),
          "/GetReports",
          "GET",
          true,
          {},
          {},
          {"ServiceGroupID", "GroupName", "RunType", "HourOfDayToRun", "LastRunTime", "Site/Parent",
           "IsEnabled"},
          R"({"ServiceGroupID":49,"GroupName":"Water Division Monthly Overview","RunType":"Monthly",
              "HourOfDayToRun":"10:00","LastRunTime":"2025-06-07T10:00:00","Organisation":"Dorvik Water Division",
              "IsEnabled":false})",
          {"49", "Water Division Monthly Overview", "Monthly", "10:00", "2025-06-07T10:00:00",
           "Dorvik Water Division", "False"},
          {"0", "", "", "", "", "", "False"}}},
        {QStringLiteral("GetDashboardGroupsWorker"),
         {maker(&GetDashboardGroupsWorker::AllDashboardGroupsReady),
          "/GetDashboardGroups",
          "GET",
          true,
          {},
          {},
          {"DashboardGroupID", "Name", "Site", "ContactPerson", "TotalDevices", "TotalUsers", "IsMain",
           "IsEnabled"},
          R"({"DashboardGroupID":61,"Name":"Ridgeview Overview","Organisation":"Ridgeview Reservoir",
              "ContactPerson":"Themba Khumalo","TotalDevices":8,"TotalUsers":3,"IsMain":true,"IsEnabled":true})",
          {"61", "Ridgeview Overview", "Ridgeview Reservoir", "Themba Khumalo", "8", "3", "True", "True"},
          {"0", "", "", "", "0", "0", "False", "False"}}},
        {QStringLiteral("GetControlBandsWorker"),
         {maker(&GetControlBandsWorker::AllControlBandsReady),
          "/GetControlBands",
          "GET",
          false,
          {},
          {},
          {"ControlBandID", "ControlTypeID", "ControlBand", "Organisation", "TargetDevice", "SerialNumber",
           "TargetType", "ControlType", "TriggerType", "IsEnabled"},
          R"({"ControlBandID":81,"ControlTypeID":1,"ControlBand":"Start backup pump","Organisation":"Ridgeview Reservoir",
              "TargetDevice":"Ridgeview Gateway - Relay Output 1","SerialNumber":"SN-240108","TargetType":"Gateway Peripheral",
              "ControlType":"IO","TriggerType":"Notification","IsEnabled":true})",
          {"81", "1", "Start backup pump", "Ridgeview Reservoir", "Ridgeview Gateway - Relay Output 1",
           "SN-240108", "Gateway Peripheral", "IO", "Notification", "True"},
          {"0", "0", "", "", "", "", "", "", "", "False"}}},
        {QStringLiteral("GetKelvaronWorker"),
         {maker(&GetKelvaronWorker::AllKelvaronReady),
          "/KelvaronController/GetKelvaronDevices",
          "GET",
          true,
          {},
          {},
          {"DeviceUID", "SerialNumber", "FriendlyName", "Site", "Type", "BatteryType", "BatteryQTY",
           "OccupancyLevel", "ControlEnabled", "ActiveSubscription", "SetupComplete", "IsEnabled"},
          R"({"DeviceUID":"00A4C1384071","SerialNumber":"SN-240143","FriendlyName":"Ridgeview Inverter 1",
              "Organisation":"Ridgeview Reservoir","Type":"SunSynk 5kW","BatteryType":"Lithium Iron Phosphate",
              "BatteryQTY":4,"OccupancyLevel":"Low","ControlEnabled":true,"ActiveSubscription":true,
              "SetupComplete":false,"IsEnabled":true})",
          {"00A4C1384071", "SN-240143", "Ridgeview Inverter 1", "Ridgeview Reservoir", "SunSynk 5kW",
           "Lithium Iron Phosphate", "4", "Low", "True", "True", "False", "True"},
          {"", "", "", "", "", "", "0", "", "False", "False", "False", "False"}}},
    };
    return all;
}

// Every key any list reads, each with a value of the wrong type (or out of range) for its column.
const QByteArray WrongTypes = R"({
    "OrganisationID":"12","Name":7,"Parent":false,"ContactPerson":null,"QLNVRNumber":1,"TotalDevices":12.5,
    "TotalUsers":"3","ParentID":"2","IsParent":1,
    "UserID":42,"Email":1,"Title":[],"Firstname":{},"Lastname":2,"Phone":3,"Organisations":4,"FirstName":5,
    "LastName":6,"HasMultipleOrganisations":"true",
    "UID":1,"SerialNumber":2,"Organisation":3,"DeviceType":4,"ConfigNumber":5,"HardwareVersion":6,
    "SoftwareVersion":7,"NextPostingTime":8,"PostingTimeCountdown":9,
    "NotificationBandID":"101","Notification":1,"Message":2,"Hysteresis":2.5,"Ignore":"60","MaxNotifications":true,
    "NotificationType":3,"FirstNotificationTime":4,"IsEnabled":1,
    "ServiceGroupID":12.5,"GroupName":1,"RunType":2,"HourOfDayToRun":7,"LastRunTime":8,
    "DashboardGroupID":"61","IsMain":"True",
    "ControlBandID":"12","ControlTypeID":null,"ControlBand":1,"TargetDevice":2,"TargetType":3,"ControlType":4,
    "TriggerType":5,
    "DeviceUID":1,"FriendlyName":2,"Type":3,"BatteryType":4,"BatteryQTY":3000000000,"OccupancyLevel":5,
    "ControlEnabled":"true","ActiveSubscription":1,"SetupComplete":null,
    "UserRoleID":"3","Role":4})";

// Wraps a JSON array text in the success envelope the workers read, with the records under Info;
// envelopeWith("[]") gives a success reply with no records.
QByteArray envelopeWith(const QByteArray& info)
{
    return QByteArrayLiteral("{\"Status\":true,\"Message\":\"Success\",\"Info\":") + info + '}';
}

// A null TableData reads as an empty table, so tests can compare a missing table with Table{}.
Table rows(const TableData& table)
{
    return table ? *table : Table{};
}

} // namespace

// Each test is data-driven over all workers in cases(), except the last, which covers only the two
// user lists.
class TestListWorkers : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase and deleted in cleanupTestCase, so one server handles every row.
    StandInFixture* standIn = nullptr;

    // One row per cases() key in the column worker; each test then looks its case up by that name.
    static void addWorkerRows()
    {
        QTest::addColumn<QString>("worker");
        for (const QString& name : cases().keys())
            QTest::newRow(qPrintable(name)) << name;
    }

    // Sends one request through a new worker of the case and waits for its list signal.
    MadeWorker sendAndWait(const ListCase& listCase)
    {
        // A fresh worker per call, so no state carries over between rows.
        MadeWorker made = listCase.make(standIn->token());
        // Only the POST cases have requestJson; GET workers are sent without a body.
        if (listCase.requestJson)
            made.worker->SetRequestData(listCase.requestJson());
        // Returns without waiting; the reply comes through the event loop, which callers spin with
        // QTRY_COMPARE on the spy.
        made.worker->SendRequest();
        return made;
    }

private slots:
    void initTestCase() { standIn = new StandInFixture(); }
    void cleanupTestCase() { delete standIn; }
    // Empties the fixture's request log so requestsTo counts only this row's requests.
    void init() { (*standIn)->clearRequests(); }
    // Fails the row if an override cursor is still set when the retry time runs out.
    void cleanup() { QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void sendsItsRequest_data() { addWorkerRows(); }
    void sendsItsRequest()
    {
        QFETCH(QString, worker);
        const ListCase& listCase = cases()[worker];
        MadeWorker made = sendAndWait(listCase);
        // One emission shows the reply was handled before the request log is inspected.
        QTRY_COMPARE(made.lists->count(), 1);

        const QList<RecordedRequest> sent = (*standIn)->requestsTo(listCase.path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, listCase.method);
        QCOMPARE(sent.first().header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        // Ties each case's sendsToken to the Endpoints table as well as to the header actually
        // sent.
        QCOMPARE(Endpoints::find(listCase.path)->sendsToken, listCase.sendsToken);
        // When no token is expected the JWT header must be absent, not merely empty.
        QCOMPARE(sent.first().hasHeader("JWT"), listCase.sendsToken);
        if (listCase.sendsToken)
            QCOMPARE(sent.first().header("JWT"), standIn->token().toUtf8());
        // For GET cases the recorded body must be empty.
        QCOMPARE(sent.first().body, listCase.expectedBody);

        // The stand-in's own records come back as a table of the worker's layout.
        QCOMPARE(made.lists->first().at(0).toBool(), true);
        // Argument 0 of the signal is the ok flag, argument 1 the TableData.
        const Table table = rows(made.lists->first().at(1).value<TableData>());
        // More than one row means at least one record came under the title row.
        QVERIFY(table.size() > 1);
        QCOMPARE(table.first(), listCase.titles);
        // Every row, the title row included, must be as wide as the titles.
        for (const QList<QString>& row : table)
            QCOMPARE(row.size(), listCase.titles.size());
    }

    void readsRecordsIntoItsLayout_data() { addWorkerRows(); }
    void readsRecordsIntoItsLayout()
    {
        QFETCH(QString, worker);
        const ListCase& listCase = cases()[worker];
        // In array order: a full record, wrong types, an empty object and an element that is no object.
        (*standIn)->scriptNextReply(listCase.path,
                                    ScriptedReply{200, envelopeWith("[" + listCase.sample + "," + WrongTypes +
                                                                    ",{},\"not a record\"]")});
        // The worker must not skip bad elements: each yields a row.
        MadeWorker made = sendAndWait(listCase);
        QTRY_COMPARE(made.lists->count(), 1);
        QCOMPARE(made.lists->first().at(0).toBool(), true);
        // Expected: titles, the sample's row, then a defaults row for each bad element. Wrongly
        // typed values are not converted. For example, OrganisationID "12" is a string, so
        // GetOrganisationsWorker shows 0, and BatteryQTY 3000000000 lies outside the int range, so
        // GetKelvaronWorker shows 0.
        QCOMPARE(rows(made.lists->first().at(1).value<TableData>()),
                 (Table{listCase.titles, listCase.sampleRow, listCase.defaultsRow, listCase.defaultsRow,
                        listCase.defaultsRow}));
    }

    // Crosses every worker with seven envelope shapes. Only a JSON boolean true Status counts as
    // success; 1 and "true" fail. On success, an Info that is null or an object gives an empty
    // table. On failure, any records are ignored and the table is one cell holding Message, or an
    // empty string when Message is absent.
    void repliesWithoutRecords_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Table>("table");
        const QList<std::tuple<const char*, QByteArray, bool, Table>> shapes{
            {"empty array", R"({"Status":true,"Message":"Success","Info":[]})", true, Table{}},
            {"info null", R"({"Status":true,"Message":"Success","Info":null})", true, Table{}},
            {"info object", R"({"Status":true,"Message":"Success","Info":{"OrganisationID":4}})", true,
             Table{}},
            {"status false", R"({"Status":false,"Message":"Access denied.","Info":[{"Name":"x"}]})", false,
             Table{{"Access denied."}}},
            {"status 1", R"({"Status":1,"Message":"Counted as failure.","Info":[{"Name":"x"}]})", false,
             Table{{"Counted as failure."}}},
            {"status text", R"({"Status":"true","Message":"Text status.","Info":[]})", false,
             Table{{"Text status."}}},
            {"message missing", R"({"Status":false})", false, Table{{""}}},
        };
        // Row names read "worker, shape", e.g. "GetUsersWorker, info null".
        for (const QString& name : cases().keys()) {
            for (const auto& [shape, body, ok, table] : shapes)
                QTest::addRow("%s, %s", qPrintable(name), shape) << name << body << ok << table;
        }
    }
    // A readable envelope always ends in the list signal, whatever its Status, and never in
    // WorkerError.
    void repliesWithoutRecords()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(Table, table);
        const ListCase& listCase = cases()[worker];
        (*standIn)->scriptNextReply(listCase.path, ScriptedReply{200, body});
        MadeWorker made = sendAndWait(listCase);
        // Creating the error spy after SendRequest still catches everything, because the reply can
        // only be handled inside the event loop that QTRY_COMPARE runs.
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        QTRY_COMPARE(made.lists->count(), 1);
        QCOMPARE(made.lists->first().at(0).toBool(), ok);
        QCOMPARE(rows(made.lists->first().at(1).value<TableData>()), table);
        QCOMPARE(errors.count(), 0);
    }

    // A plain text body and a bare array without the envelope are both unreadable replies.
    void unreadableReplyIsWorkerErrorOnly_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("body");
        for (const QString& name : cases().keys()) {
            QTest::addRow("%s, text", qPrintable(name)) << name << QByteArray("Server busy");
            QTest::addRow("%s, array", qPrintable(name)) << name << QByteArray(R"([{"Name":"x"}])");
        }
    }
    void unreadableReplyIsWorkerErrorOnly()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, body);
        const ListCase& listCase = cases()[worker];
        (*standIn)->scriptNextReply(listCase.path, ScriptedReply{200, body});
        MadeWorker made = sendAndWait(listCase);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        // The error carries one fixed message whichever worker failed.
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The server's reply could not be read."));
        // No list emission: an unreadable reply reaches listeners only as WorkerError.
        QCOMPARE(made.lists->count(), 0);
    }

    // Two HTTP statuses, each with its own message. The body is a valid envelope holding a record,
    // so the rows show that the status decides, not the body.
    void transportFailureIsWorkerErrorOnly_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        for (const QString& name : cases().keys()) {
            QTest::addRow("%s, 500", qPrintable(name))
                << name << 500 << QStringLiteral("Internal server error.");
            QTest::addRow("%s, 404", qPrintable(name))
                << name << 404 << QStringLiteral("The request returned not found.");
        }
    }
    void transportFailureIsWorkerErrorOnly()
    {
        QFETCH(QString, worker);
        QFETCH(int, status);
        QFETCH(QString, error);
        const ListCase& listCase = cases()[worker];
        (*standIn)->scriptNextReply(listCase.path,
                                    ScriptedReply{status, envelopeWith("[" + listCase.sample + "]")});
        MadeWorker made = sendAndWait(listCase);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        QTRY_COMPARE(errors.count(), 1);
        // The message comes from the status alone: 500 gives the server-error text and 404 the
        // not-found text.
        QCOMPARE(errors.first().at(0).toString(), error);
        QCOMPARE(made.lists->count(), 0);
    }

    // The list of all users cuts long site texts; the site-details list never does.
    void sitesTextOfLongUsers_data()
    {
        // GetUsersWorker keeps texts of up to 1000 characters whole and cuts longer ones to 1000
        // plus three dots, so 1001 shows as 1003 characters. The site-details worker keeps all
        // 1001.
        QTest::addColumn<QString>("worker");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::newRow("all users, 1001") << QStringLiteral("GetUsersWorker") << 1001 << 1003;
        QTest::newRow("all users, 1000") << QStringLiteral("GetUsersWorker") << 1000 << 1000;
        QTest::newRow("all users, 999") << QStringLiteral("GetUsersWorker") << 999 << 999;
        QTest::newRow("site details, 1001")
            << QStringLiteral("GetUsersDetailsInOrganisationWorker") << 1001 << 1001;
    }
    void sitesTextOfLongUsers()
    {
        QFETCH(QString, worker);
        QFETCH(int, length);
        QFETCH(int, shown);
        const ListCase& listCase = cases()[worker];
        QString sites;
        // Appends numbered site names until long enough, then cuts to exactly length characters,
        // which may end in the middle of a name.
        for (int i = 0; sites.size() < length; ++i)
            sites += QStringLiteral("Site %1, ").arg(i);
        sites.truncate(length);
        // Only UserID and Organisations are given; the other columns take their defaults, which
        // this test does not check.
        const QByteArray record = "{\"UserID\":\"u1\",\"Organisations\":\"" + sites.toUtf8() + "\"}";
        (*standIn)->scriptNextReply(listCase.path, ScriptedReply{200, envelopeWith("[" + record + "]")});
        MadeWorker made = sendAndWait(listCase);
        QTRY_COMPARE(made.lists->count(), 1);
        const Table table = rows(made.lists->first().at(1).value<TableData>());
        QCOMPARE(table.size(), 2);
        // Looked up by title because Sites is column 6 in GetUsersWorker and column 4 in
        // GetUsersDetailsInOrganisationWorker.
        const int column = int(listCase.titles.indexOf(QStringLiteral("Sites")));
        const QString cell = table.at(1).at(column);
        QCOMPARE(cell.size(), shown);
        // Only the cut row has shown greater than length.
        if (shown > length)
            QCOMPARE(cell, sites.left(1000) + QStringLiteral("..."));
        else
            QCOMPARE(cell, sites);
    }
};

// Creates the application object and runs every private slot, with each data row as its own run.
QTEST_MAIN(TestListWorkers)
#include "tst_listworkers.moc"
