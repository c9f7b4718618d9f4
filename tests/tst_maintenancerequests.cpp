#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/ClearDeviceDataObject.h"
#include "api/objects/devices/CreateDeviceMaintenanceObject.h"
#include "api/objects/devices/DeleteDeviceIgnoreScheduleObject.h"
#include "api/objects/devices/DeleteDeviceMaintenanceObject.h"
#include "api/objects/devices/DeleteDeviceObject.h"
#include "api/objects/devices/GetDeviceIgnoreScheduleObject.h"
#include "api/objects/devices/GetDeviceMaintenanceObject.h"
#include "api/objects/devices/GetDevicePrametersDataObject.h"
#include "api/workers/devices/ClearDeviceDataWorker.h"
#include "api/workers/devices/ClearDeviceMaintenanceWorker.h"
#include "api/workers/devices/CreateDeviceMaintenanceWorker.h"
#include "api/workers/devices/DeleteDeviceIgnoreScheduleWorker.h"
#include "api/workers/devices/DeleteDeviceMaintenanceWorker.h"
#include "api/workers/devices/GetDaysOfWeekWorker.h"
#include "api/workers/devices/GetDeviceIgnoreScheduleWorker.h"
#include "api/workers/devices/GetDeviceMaintenanceFrequencyWorker.h"
#include "api/workers/devices/GetDeviceMaintenanceWorker.h"
#include "api/workers/devices/GetDeviceParametersDataWorker.h"
#include "api/workers/devices/MaintenanceTables.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <functional>
#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// A worker of each path together with its one result signal.
struct Subject {
    // Owns a worker made with no parent.
    std::unique_ptr<ManagementAPIWorker> worker;
    // Kept as a QMetaMethod so one QSignalSpy call can watch signals whose argument types differ
    // from worker to worker.
    QMetaMethod result;
};

// Worker is deduced from the signal pointer, so the worker made and the signal watched always
// belong to the same class.
template <typename Worker, typename... Args> Subject subject(void (Worker::*signal)(Args...))
{
    return {std::make_unique<Worker>(nullptr), QMetaMethod::fromSignal(signal)};
}

// Each call returns a fresh worker; the map holds factories, not Subjects, for that reason. A path
// not in the map gives an empty std::function, whose call throws std::bad_function_call, so only
// these ten paths work here.
Subject subjectFor(const QString& path)
{
    static const QMap<QString, std::function<Subject()>> made{
        {"/CreateDeviceMaintenance",
         [] { return subject(&CreateDeviceMaintenanceWorker::DeviceMaintenanceCreated); }},
        {"/DeleteDeviceMaintenanceSetup",
         [] { return subject(&DeleteDeviceMaintenanceWorker::DeviceMaintenanceDeleted); }},
        {"/ClearDeviceMaintenance",
         [] { return subject(&ClearDeviceMaintenanceWorker::DeviceMaintenanceCleared); }},
        {"/GetDeviceMaintenance",
         [] { return subject(&GetDeviceMaintenanceWorker::DeviceMaintenanceReady); }},
        {"/GetDeviceMaintenanceFrequency",
         [] { return subject(&GetDeviceMaintenanceFrequencyWorker::MaintenanceFrequenciesReady); }},
        {"/GetDaysOfWeek", [] { return subject(&GetDaysOfWeekWorker::DaysOFWeekReady); }},
        {"/GetDeviceIgnoreSchedule",
         [] { return subject(&GetDeviceIgnoreScheduleWorker::IgnoreScheduleReady); }},
        {"/DeleteDeviceIgnoreSchedule",
         [] { return subject(&DeleteDeviceIgnoreScheduleWorker::DeviceIgnoreScheduleDeleted); }},
        {"/GetDeviceParameterData",
         [] { return subject(&GetDeviceParametersDataWorker::DeviceDataExporteReady); }},
        {"/ClearDeviceData", [] { return subject(&ClearDeviceDataWorker::DeviceDataCleared); }},
    };
    return made.value(path)();
}

// A Tuesday weekly schedule: FrequencyID 2 is listed as Weekly and DayOfWeekID 2 as Tuesday, and
// DateOfMonth stays 0 for a weekly schedule. Its DeviceID is not the device the schedule test
// works on, which that test uses below.
stDEVICE_MAINTENANCE_OBJECT weeklyOnTuesday()
{
    stDEVICE_MAINTENANCE_OBJECT schedule;
    schedule.DeviceID = QStringLiteral("00A4C13871DB");
    schedule.StartDate = QDate(2025, 3, 10);
    schedule.EndDate = QDate(9999, 12, 30);
    schedule.StartTime = QTime(8, 0);
    schedule.EndTime = QTime(14, 0);
    schedule.FrequencyID = 2;
    schedule.DayOfWeekID = 2;
    schedule.DateOfMonth = 0;
    return schedule;
}

// The email and reason are fixed so the result can be compared byte for byte with WeeklyBody and
// MonthlyBody.
QString createBody(const stDEVICE_MAINTENANCE_OBJECT& schedule)
{
    CreateDeviceMaintenanceObject request;
    request.setUserEmail(QStringLiteral("ann@example.invalid"));
    request.setReason(QStringLiteral("New Maintenance"));
    request.setMaintenance(schedule);
    return request.toJson();
}

// Keys in sorted order, four-space indents and a final newline, as QJsonDocument's indented output
// writes an object. Dates come out as yyyy-MM-dd and times with seconds.
const char* const WeeklyBody = R"({
    "DeviceMaintenanceObject": {
        "DateOfMonth": 0,
        "DayOfWeekID": 2,
        "DeviceID": "00A4C13871DB",
        "EndDate": "9999-12-30",
        "EndTime": "14:00:00",
        "FrequencyID": 2,
        "StartDate": "2025-03-10",
        "StartTime": "08:00:00"
    },
    "Reason": "New Maintenance",
    "UserEmail": "ann@example.invalid"
}
)";

// Differs from WeeklyBody only in the fields monthlyBody overrides; 23:59:59 shows the seconds are
// kept.
const char* const MonthlyBody = R"({
    "DeviceMaintenanceObject": {
        "DateOfMonth": 15,
        "DayOfWeekID": 8,
        "DeviceID": "00A4C13871DB",
        "EndDate": "2025-12-31",
        "EndTime": "23:59:59",
        "FrequencyID": 3,
        "StartDate": "2025-01-01",
        "StartTime": "00:00:00"
    },
    "Reason": "New Maintenance",
    "UserEmail": "ann@example.invalid"
}
)";

// A default object writes a null QDate or QTime as "", the numbers as 0, and a UserEmail equal to
// the error address put into the environment in initTestCase.
const char* const NullDatesBody = R"({
    "DeviceMaintenanceObject": {
        "DateOfMonth": 0,
        "DayOfWeekID": 0,
        "DeviceID": "",
        "EndDate": "",
        "EndTime": "",
        "FrequencyID": 0,
        "StartDate": "",
        "StartTime": ""
    },
    "Reason": "",
    "UserEmail": "errors@example.invalid"
}
)";

// Starts from the weekly schedule and overrides every field but DeviceID, so both bodies share the
// device.
QString monthlyBody()
{
    stDEVICE_MAINTENANCE_OBJECT schedule = weeklyOnTuesday();
    schedule.StartDate = QDate(2025, 1, 1);
    schedule.EndDate = QDate(2025, 12, 31);
    schedule.StartTime = QTime(0, 0);
    schedule.EndTime = QTime(23, 59, 59);
    schedule.FrequencyID = 3;
    schedule.DayOfWeekID = 8;
    schedule.DateOfMonth = 15;
    return createBody(schedule);
}

// Clearing schedules uses a DeleteDeviceObject; resultCodes also sends this body on every path,
// since there the reply is scripted.
QString clearMaintenanceBody()
{
    DeleteDeviceObject request;
    request.setReason(QStringLiteral("No reason provided"));
    request.setDeviceID(QStringLiteral("00A4C13871DB"));
    request.setUserEmail(QStringLiteral("ann@example.invalid"));
    return request.toJson();
}

// The two times are written by the object in the form the data rows below expect, with no zone.
QString parameterDataBody(int id, const QDateTime& start, const QDateTime& end)
{
    GetDevicePrametersDataObject request;
    request.setParameterRange(id, start, end);
    return request.toJson();
}

// Works for any request object with setDeviceID, such as the ones for listing schedules, ignore
// schedules and clearing data.
template <typename Object> QString uidBody(const QString& uid)
{
    Object object;
    object.setDeviceID(uid);
    return object.toJson();
}

QString deleteMaintenanceBody(int id)
{
    DeleteDeviceMaintenanceObject request;
    request.setMaintenanceScheduleID(id);
    return request.toJson();
}

QString deleteIgnoreBody(int id)
{
    DeleteDeviceIgnoreScheduleObject request;
    request.setIgnoreScheduleID(id);
    return request.toJson();
}

// Sends one request through a new worker of the path and returns its one result signal's arguments.
QList<QVariant> ask(StandInFixture& standIn, const QString& path, const QString& body,
                    const QByteArray& reply = QByteArray())
{
    // The signal is watched before sending so an emission during the send is not missed.
    Subject made = subjectFor(path);
    QSignalSpy results(made.worker.get(), made.result);
    // Returns an empty list when the exchange does not settle or the signal comes other than once,
    // so value(n) then gives an invalid QVariant.
    if (!standIn.sendAndSettle(*made.worker, path, reply, body) || results.count() != 1)
        return {};
    return results.takeFirst();
}

// Argument 1 must convert to TableData, which is dereferenced to get the rows. A missing table
// gives the marker row rather than an empty list, so it can never pass for the expected Rows{} of
// an empty reply.
Rows rowsOf(const QList<QVariant>& result)
{
    if (result.size() < 2 || !result.at(1).canConvert<TableData>())
        return {{"<no signal>"}};
    return *result.at(1).value<TableData>();
}

} // namespace

class TestMaintenanceRequests : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;

private slots:
    // The error address is set before the fixture exists, so everything built afterwards sees it.
    void initTestCase()
    {
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        standIn = std::make_unique<StandInFixture>();
    }
    // The fixture goes first, then the variable, and ApiSettings is reloaded after the variable is
    // gone.
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // clearRequests empties the record so requestsTo(path).constLast() in wireFormat finds this
    // test's request.
    void init()
    {
        // The handlers run also for scripted replies: every test starts from the seed.
        QVERIFY((*standIn)->loadSeed());
        (*standIn)->clearRequests();
    }
    // Each exchange must have restored any override cursor it set.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Each row pairs a body built by the request objects with the exact text expected, whitespace
    // included.
    void bodiesByteForByte_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("create, weekly") << createBody(weeklyOnTuesday()) << WeeklyBody;
        QTest::newRow("create, monthly") << monthlyBody() << MonthlyBody;
        // A default-constructed object, with nothing set.
        QTest::newRow("create, null dates and times as \"\"")
            << CreateDeviceMaintenanceObject().toJson() << NullDatesBody;
        QTest::newRow("schedules of a device") << uidBody<GetDeviceMaintenanceObject>("00A4C13871DB")
                                               << "{\n    \"DeviceID\": \"00A4C13871DB\"\n}\n";
        QTest::newRow("ignore schedules of a device")
            << uidBody<GetDeviceIgnoreScheduleObject>("00A4C13871DB")
            << "{\n    \"DeviceID\": \"00A4C13871DB\"\n}\n";
        QTest::newRow("delete a schedule")
            << deleteMaintenanceBody(301) << "{\n    \"MaintenanceScheduleID\": 301\n}\n";
        // An unset id is written as 0, not left out.
        QTest::newRow("delete a schedule, nothing set")
            << DeleteDeviceMaintenanceObject().toJson() << "{\n    \"MaintenanceScheduleID\": 0\n}\n";
        QTest::newRow("delete an ignore schedule")
            << deleteIgnoreBody(502) << "{\n    \"IgnoreScheduleID\": 502\n}\n";
        QTest::newRow("clear the schedules") << clearMaintenanceBody()
                                             << "{\n    \"DeviceID\": \"00A4C13871DB\",\n"
                                                "    \"Reason\": \"No reason provided\",\n"
                                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        QTest::newRow("clear the data: the device only")
            << uidBody<ClearDeviceDataObject>("00A4C13871DB") << "{\n    \"DeviceID\": \"00A4C13871DB\"\n}\n";
        // Local times with no zone are written as yyyy-MM-ddTHH:mm:ss.
        QTest::newRow("a parameter's data over March")
            << parameterDataBody(1145, QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                 QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59)))
            << "{\n    \"EndDate\": \"2025-03-31T23:59:59\",\n    \"ParameterID\": 1145,\n"
               "    \"StartDate\": \"2025-03-01T00:00:00\"\n}\n";
        // A UTC start and an end at +7200 seconds, two hours, are each written as their own
        // wall-clock time. 14:05:09 stays in 24-hour form, and 23:00 is not turned into 21:00 UTC;
        // neither gets a zone suffix.
        QTest::newRow("a parameter's data, afternoon in 24 hours, no zone")
            << parameterDataBody(7, QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9), Qt::UTC),
                                 QDateTime(QDate(2025, 3, 10), QTime(23, 0), Qt::OffsetFromUTC, 7200))
            << "{\n    \"EndDate\": \"2025-03-10T23:00:00\",\n    \"ParameterID\": 7,\n"
               "    \"StartDate\": \"2025-03-03T14:05:09\"\n}\n";
        // An invalid QDateTime is written as "".
        QTest::newRow("a parameter's data, nothing set")
            << GetDevicePrametersDataObject().toJson()
            << "{\n    \"EndDate\": \"\",\n    \"ParameterID\": 0,\n    \"StartDate\": \"\"\n}\n";
    }

    void bodiesByteForByte()
    {
        QFETCH(QString, body);
        QTEST(body, "expected");
    }

    // Eight change and list paths go as POST; the two lookups go as GET.
    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        for (const char* path :
             {"/CreateDeviceMaintenance", "/DeleteDeviceMaintenanceSetup", "/ClearDeviceMaintenance",
              "/GetDeviceMaintenance", "/GetDeviceIgnoreSchedule", "/DeleteDeviceIgnoreSchedule",
              "/GetDeviceParameterData", "/ClearDeviceData"})
            QTest::newRow(path) << path << QByteArray("POST");
        QTest::newRow("/GetDeviceMaintenanceFrequency")
            << "/GetDeviceMaintenanceFrequency" << QByteArray("GET");
        QTest::newRow("/GetDaysOfWeek") << "/GetDaysOfWeek" << QByteArray("GET");
    }

    // Path, method, headers and body as they reach the server: the key, never the token.
    void wireFormat()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        Subject made = subjectFor(path);
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        // A non-ASCII character checks that the body goes out as UTF-8 bytes.
        const QString body = QStringLiteral("{\n    \"DeviceID\": \"Zoë\"\n}\n");
        // A success reply with an empty Info list is one that every worker reads without an error.
        QVERIFY(
            standIn->sendAndSettle(*made.worker, path, R"({"Status":true,"Message":"","Info":[]})", body));
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        // A GET carries no body even though the worker was given one.
        QCOMPARE(request.body, method == "GET" ? QByteArray() : body.toUtf8());
        // Only ApiKey, with the fixture's test key, authenticates the request; a JWT header must
        // be absent.
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);
    }

    void resultCodes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");

        // Builds a success envelope with the code inside Info; code(4) gives
        // {"Status":true,"Message":"Success","Info":{"Status":4}}.
        const auto code = [](int n) {
            return QStringLiteral(R"({"Status":true,"Message":"Success","Info":{"Status":%1}})")
                .arg(n)
                .toUtf8();
        };
        // With Status false the Message text is reported and the flag is false, whatever the code
        // in Info.
        const QByteArray refused = R"({"Status":false,"Message":"Refused here","Info":{"Status":0}})";
        struct Codes {
            const char* path;
            QList<std::pair<int, QString>> texts; // code and text; a null text emits nothing
        };
        // Each path has its own codes and texts. A code with a null text must give no result
        // signal at all, and no WorkerError either.
        const QList<Codes> tables{
            {"/CreateDeviceMaintenance",
             {{0, "Device maintenance schedule created successfully."},
              {1, "Something went wrong creating the device maintenance schedule."},
              {2, "Not all required fields were received by the API."},
              {3, QString()},
              {4, "The device does not exist."},
              {5, QString()},
              {-1, QString()}}},
            {"/DeleteDeviceMaintenanceSetup",
             {{0, "Device maintenance deleted successfully."},
              {1, "Something went wrong deleting device maintenance."},
              {2, "Not all required fields were recevied by the ManagementAPI."},
              {3, QString()},
              {4, QString()}}},
            {"/ClearDeviceMaintenance",
             {{0, "Device maintenance cleared successfully."},
              {1, "Something went wrong clearing device maintenance."},
              {2, "Not all required fields were recevied by the ManagementAPI."},
              {3, QString()},
              {4, QString()}}},
            {"/DeleteDeviceIgnoreSchedule",
             {{0, "Device ignore schedule deleted successfully."},
              {1, "Something went wrong deleting device ignore schedule."},
              {2, "Not all required fields were recevied by the ManagementAPI."},
              {3, QString()}}},
            {"/ClearDeviceData",
             {{0, "Device data cleared successfully."},
              {1, "Something went wrong clearing the devices data."},
              {2, "Not all required fields were recevied by the ManagementAPI."},
              {3, "The device does not exist."},
              {4, QString()}}},
        };
        for (const Codes& table : tables) {
            for (const auto& [n, text] : table.texts)
                QTest::addRow("%s code %d", table.path, n)
                    << table.path << code(n) << !text.isNull() << (n == 0) << text;
            QTest::addRow("%s refused", table.path)
                << table.path << refused << true << false << "Refused here";
            // The string "true" is not the boolean true, so this counts as a refusal and reports
            // the Message.
            QTest::addRow("%s Status \"true\" is not true", table.path)
                << table.path << QByteArray(R"({"Status":"true","Message":"Odd","Info":{"Status":0}})")
                << true << false << "Odd";
            // An Info that is a list holds no code, which is read as code 0, so the flag is true
            // and the text is the path's first entry.
            QTest::addRow("%s no Status in Info is code 0", table.path)
                << table.path << QByteArray(R"({"Status":true,"Message":"","Info":[]})") << true << true
                << table.texts.first().second;
        }
    }

    // Every change worker through its own table of codes: the flag and the text, or no signal.
    void resultCodes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        Subject made = subjectFor(path);
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        // The body does not matter to the outcome here; the scripted reply decides it.
        QVERIFY(standIn->sendAndSettle(*made.worker, path, reply, clearMaintenanceBody()));
        // No reply in these tables, not even one with an unmapped code, may raise WorkerError.
        QCOMPARE(errors.count(), 0);
        QFETCH(bool, emitted);
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            // Argument 0 is the flag and argument 1 the text.
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    // The expected rows start with the column names, then one row per element of Info.
    void lists_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Rows>("rows");

        // Text comes only from strings and ids only from numbers. The second element has no id, so
        // it gets "0"; its number 15 and its null become "". The plain string element becomes a
        // row of "0" and empty texts, and the string "0" stays "0".
        QTest::newRow("schedules, as sent; a missing id is 0, a number no text")
            << "/GetDeviceMaintenance" << QByteArray(R"({"Status":true,"Info":[
                {"DeviceMaintenanceID":301,"StartDate":"2026-01-05","EndDate":"9999-12-30","StartTime":"08:00:00",
                 "EndTime":"14:00:00","Frequency":"Weekly","DayOfWeek":"Monday","DateOfMonth":"0"},
                {"StartDate":"5 Jan","EndDate":null,"Frequency":"Monthly","DateOfMonth":15},
                "not an object"]})")
            << true
            << Rows{{"DeviceMaintenanceID", "StartDate", "EndDate", "StartTime", "EndTime", "Frequency",
                     "DayOfWeek", "DateOfMonth"},
                    {"301", "2026-01-05", "9999-12-30", "08:00:00", "14:00:00", "Weekly", "Monday", "0"},
                    {"0", "5 Jan", "", "", "", "Monthly", "", ""},
                    {"0", "", "", "", "", "", "", ""}};
        // An id of 2.5 is not a whole number, so it reads as "0".
        QTest::newRow("frequencies")
            << "/GetDeviceMaintenanceFrequency"
            << QByteArray(R"({"Status":true,"Info":[{"DeviceMaintenanceFrequencyID":1,
                "DeviceMaintenanceFrequencyName":"Daily"},{"DeviceMaintenanceFrequencyID":2.5,
                "DeviceMaintenanceFrequencyName":"Weekly"}]})")
            << true
            << Rows{{"DeviceMaintenanceFrequencyID", "DeviceMaintenanceFrequencyName"},
                    {"1", "Daily"},
                    {"0", "Weekly"}};
        // An id given as the string "2" is not a number, so it reads as "0".
        QTest::newRow("days") << "/GetDaysOfWeek"
                              << QByteArray(R"({"Status":true,"Info":[{"DayOfWeekID":1,"Day":"Monday"},
                                   {"DayOfWeekID":"2","Day":"Tuesday"}]})")
                              << true << Rows{{"DayOfWeekID", "Day"}, {"1", "Monday"}, {"0", "Tuesday"}};
        // A numeric time stamp is not text, so both stamps are "" and the missing id is "0".
        QTest::newRow("ignore schedules; a number is no time stamp")
            << "/GetDeviceIgnoreSchedule"
            << QByteArray(
                   R"({"Status":true,"Info":[{"IgnoreScheduleID":501,"StartTimestamp":"2026-03-02 08:00:00",
                "EndTimestamp":"2026-03-02 17:00:00"},{"StartTimestamp":1772438400}]})")
            << true
            << Rows{{"IgnoreScheduleID", "StartTimestamp", "EndTimestamp"},
                    {"501", "2026-03-02 08:00:00", "2026-03-02 17:00:00"},
                    {"0", "", ""}};
        // With no id column, every cell is text: the number -4.4 and the null unit give "", and
        // the bare 7 gives a row of "".
        QTest::newRow("posts: text only from strings, no id column")
            << "/GetDeviceParameterData" << QByteArray(R"({"Status":true,"Info":[
                {"Timestamp":"2025-03-10 12:15:00","Parameter":"Temperature","Value":"-4.5","Unit":"°C"},
                {"Timestamp":"2025-03-10 12:16:00","Parameter":"Temperature","Value":-4.4,"Unit":null},
                7]})")
            << true
            << Rows{{"Timestamp", "Parameter", "Value", "Unit"},
                    {"2025-03-10 12:15:00", "Temperature", "-4.5", "°C"},
                    {"2025-03-10 12:16:00", "Temperature", "", ""},
                    {"", "", "", ""}};
        // For every list path, an empty Info list or a non-list Info gives no rows, not even the
        // header. A refusal gives one row holding the Message, even when Info has elements.
        for (const char* path : {"/GetDeviceMaintenance", "/GetDeviceMaintenanceFrequency", "/GetDaysOfWeek",
                                 "/GetDeviceIgnoreSchedule", "/GetDeviceParameterData"}) {
            QTest::addRow("%s empty array: no rows at all", path)
                << path << QByteArray(R"({"Status":true,"Info":[]})") << true << Rows{};
            QTest::addRow("%s Info no array: no rows at all", path)
                << path << QByteArray(R"({"Status":true,"Info":{"Day":"Monday"}})") << true << Rows{};
            QTest::addRow("%s refused: the message", path)
                << path << QByteArray(R"({"Status":false,"Message":"Nope","Info":[{"Day":"Monday"}]})")
                << false << Rows{{"Nope"}};
        }
    }

    void lists()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        // The body is irrelevant here, since the reply is scripted.
        const QList<QVariant> result = ask(*standIn, path, QStringLiteral("{}"), reply);
        QCOMPARE(result.size(), 2);
        QTEST(result.at(0).toBool(), "ok");
        QTEST(rowsOf(result), "rows");
    }

    // Rows with escapes, other key orders, repeated keys, a repeated Info and bytes that are no
    // UTF-8, where the fast reader and Qt's parser could part ways.
    void postsReadStraightFromTheBytes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("plain") << QByteArray(
            "{\"Status\":true,\"Message\":\"Success\",\"Info\":[\n{\"Timestamp\":\"2025-03-10 "
            "12:15:00\",\"Parameter\":\"Temperature\",\"Value\":\"-4.5\",\"Unit\":\"\xc2"
            "\xb0"
            "C\"},\n{\"Timestamp\":\"2025-03-10 "
            "12:16:00\",\"Parameter\":\"Temperature\",\"Value\":\"-4.4\",\"Unit\":\"\xc2"
            "\xb0"
            "C\"}]}");
        QTest::newRow("escapes in keys and values, a surrogate pair") << QByteArray(
            "{\"Info\":[{\"Timest\\u0061mp\":\"a\\\"b\\\\c\\/d\\n\",\"Parameter\":\"\\ud83d\\ude00 "
            "x\",\"Unit\":\"\\u00b0C\"}],\"Status\":true}");
        QTest::newRow("numbers, literals, nested values with brackets and quotes in strings") << QByteArray(
            " { \"Status\" : true , \"Info\" : [ { \"Value\" : -4.5e1 , \"Unit\" : null , \"Extra\" : { "
            "\"a\" : [ \"]}\" , { \"b\" : \"\\\"]\" } ] } , \"Parameter\" : true , \"Timestamp\" : \"t\" } "
            ",\n [ \"x\" ] , 7 , \"s\" , null , { } ] , \"Message\" : [ \"}\" ] } ");
        QTest::newRow("missing keys, keys in another order")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Unit\":\"V\"},{\"Value\":\"1\",\"Timestamp\":\"x\","
                          "\"Parameter\":\"p\"}]}");
        // Whichever of the repeated values Qt keeps is the expected one, since the expectation
        // comes from Qt's own reading.
        QTest::newRow("a repeated key in a post") << QByteArray(
            "{\"Status\":true,\"Info\":[{\"Value\":\"1\",\"Value\":\"2\"},{\"Value\":3,\"Value\":\"4\"}]}");
        QTest::newRow("Info given twice")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Value\":\"1\"}],\"Info\":[{\"Value\":\"2\"}]}");
        QTest::newRow("empty array") << QByteArray("{\"Status\":true,\"Info\":[ ]}");
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Parameter\":\"a\xff"
                          "\xfe"
                          " b\",\"Unit\":\"\xc3"
                          "\"}]}");
    }

    // The fast reading gives the table the parser's reading gives, and the worker emits it.
    void postsReadStraightFromTheBytes()
    {
        QFETCH(QByteArray, reply);
        QJsonParseError error{};
        QJsonDocument document = QJsonDocument::fromJson(reply, &error);
        // When Qt rejects the raw bytes, the expectation comes from the text decoded with
        // replacement characters, re-encoded as UTF-8.
        if (error.error != QJsonParseError::NoError)
            document = QJsonDocument::fromJson(QString::fromUtf8(reply).toUtf8());
        QVERIFY(document.isObject());
        // readInfoTable is given the columns of ParameterDataTable, the same layout the fast
        // reader fills.
        const Rows expected =
            *readInfoTable(document.object().value("Info"), ParameterDataTable::layout().columns);
        // readPosts is called directly on the raw bytes, before any parsing.
        QCOMPARE(*GetDeviceParametersDataWorker::readPosts(reply), expected);

        // The same bytes through the worker must yield the same table with a true flag.
        const QList<QVariant> result = ask(*standIn, "/GetDeviceParameterData", QStringLiteral("{}"), reply);
        QCOMPARE(result.value(0), QVariant(true));
        QCOMPARE(rowsOf(result), expected);
    }

    // A 503 gives only WorkerError with the service-unavailable text, never a result signal.
    void transportFailureIsOnlyAnError()
    {
        Subject made = subjectFor("/GetDeviceParameterData");
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        (*standIn)->scriptNextReply("/GetDeviceParameterData", ScriptedReply{503, {}});
        // The request data must be set before SendRequest. This test sends directly and waits on
        // the error spy, without sendAndSettle.
        made.worker->SetRequestData(QStringLiteral("{}"));
        made.worker->SendRequest();
        QVERIFY(errors.wait());
        QCOMPARE(errors.first().at(0).toString(), QStringLiteral("The service is not available."));
        QCOMPARE(results.count(), 0);
    }

    // Whatever the reply, the worker reads it as the generic reader reads a parsed envelope: a reply Qt's
    // own parser cannot read as an object (nor its decoded text, for bytes that are no UTF-8) is only a
    // WorkerError; any other is the list form of what Qt read.
    void postsReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // Wraps the given posts in a success envelope, so each row differs from the others only
        // inside Info.
        const auto info = [](const QByteArray& posts) {
            return "{\"Status\":true,\"Info\":[" + posts + "]}";
        };
        // nested(d) puts d-1 empty lists under Info, so with the envelope object the reply nests d
        // levels. The rows for 1023 to 1026 straddle the depth at which Qt's parser stops, and the
        // expected outcome comes from Qt either way.
        const auto nested = [](int depth) {
            return QByteArray("{\"Status\":true,\"Info\":") + QByteArray(depth - 1, '[') +
                   QByteArray(depth - 1, ']') + "}";
        };
        QTest::newRow("a trailing comma in the list") << info("{\"Value\":\"1\"},");
        QTest::newRow("a trailing comma in a post") << info("{\"Value\":\"1\",}");
        QTest::newRow("a missing comma") << info("{\"Value\":\"1\" \"Unit\":\"V\"}");
        QTest::newRow("two values for a key") << info("{\"Value\":\"1\" \"2\"}");
        QTest::newRow("a key without a value") << info("{\"Value\":}");
        QTest::newRow("a key that is no string") << info("{Value:\"1\"}");
        QTest::newRow("single quotes") << info("{'Value':'1'}");
        QTest::newRow("an empty element") << info("{},,{}");
        QTest::newRow("a second object after the first") << QByteArray("{\"Status\":true,\"Info\":[]}{}");
        QTest::newRow("text after the object") << QByteArray("{\"Status\":true,\"Info\":[]} x");
        QTest::newRow("spaces and line ends around") << QByteArray(" \r\n\t{\"Status\":true,\"Info\":[]}\n ");
        QTest::newRow("a list, not an object") << QByteArray("[{\"Status\":true}]");
        QTest::newRow("a bare string") << QByteArray("\"Status\"");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("only spaces") << QByteArray("   ");
        QTest::newRow("a byte-order mark") << QByteArray("\xef\xbb\xbf{\"Status\":true,\"Info\":[]}");
        QTest::newRow("literals misspelt") << info("{\"Value\":tru}");
        QTest::newRow("null misspelt") << info("{\"Value\":nul}");
        QTest::newRow("literal glued to text") << info("{\"Value\":truex}");
        QTest::newRow("a number with a leading zero") << info("{\"Value\":01}");
        QTest::newRow("a number without digits") << info("{\"Value\":-}");
        QTest::newRow("a number ending in a dot") << info("{\"Value\":1.}");
        QTest::newRow("a number starting with a dot") << info("{\"Value\":.5}");
        QTest::newRow("a number beyond double") << info("{\"Value\":1e400}");
        QTest::newRow("a whole number beyond 64 bits") << info("{\"Value\":123456789012345678901234567890}");
        QTest::newRow("a plus sign") << info("{\"Value\":+1}");
        QTest::newRow("NaN") << info("{\"Value\":NaN}");
        QTest::newRow("a comment") << info("{\"Value\":\"1\"} /* c */");
        QTest::newRow("a control character in a string") << info("{\"Value\":\"a\tb\"}");
        QTest::newRow("a line end in a string") << info("{\"Value\":\"a\nb\"}");
        // The explicit length of 15 keeps the NUL byte, which a plain char pointer would end at.
        QTest::newRow("a NUL in a string") << info(QByteArray("{\"Value\":\"a\0b\"}", 15));
        QTest::newRow("an unknown escape") << info("{\"Value\":\"a\\xb\"}");
        QTest::newRow("a short unicode escape") << info("{\"Value\":\"\\u12\"}");
        QTest::newRow("an escaped lone high surrogate") << info("{\"Value\":\"a\\ud83d b\"}");
        QTest::newRow("an escaped lone low surrogate") << info("{\"Value\":\"\\ude00\"}");
        QTest::newRow("an escaped NUL") << info("{\"Value\":\"a\\u0000b\"}");
        QTest::newRow("an escape in a key of no column") << info("{\"V\\u0061lu\":\"1\",\"Value\":\"2\"}");
        QTest::newRow("an unclosed string in a key") << info("{\"Value:\"1\"}");
        QTest::newRow("an unknown key holding everything") << info(
            "{\"X\":{\"a\":[1,-2.5e-3,true,false,null,\"s\\n\",{}],\"b\":{\"c\":[[]]}},\"Value\":\"v\"}");
        QTest::newRow("Status true given twice, then false") << QByteArray(
            "{\"Status\":true,\"Info\":[{\"Value\":\"1\"}],\"Status\":false,\"Message\":\"m\"}");
        QTest::newRow("Status false, then true")
            << QByteArray("{\"Status\":false,\"Status\":true,\"Info\":[]}");
        QTest::newRow("Info an array, then a number")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Value\":\"1\"}],\"Info\":5}");
        QTest::newRow("Message text, then a number")
            << QByteArray("{\"Status\":false,\"Message\":\"m\",\"Message\":5}");
        QTest::newRow("Message with escapes")
            << QByteArray("{\"Status\":false,\"Message\":\"a\\\"b\\u00e9\"}");
        QTest::newRow("Status the text \"true\"") << QByteArray("{\"Status\":\"true\",\"Info\":[]}");
        QTest::newRow("Status 1") << QByteArray("{\"Status\":1,\"Message\":\"m\",\"Info\":[]}");
        QTest::newRow("no Status") << QByteArray("{\"Info\":[{\"Value\":\"1\"}]}");
        QTest::newRow("a byte that is no UTF-8 outside the strings")
            << QByteArray("{\"Status\":true,\"Info\":\xff[]}");
        QTest::newRow("bytes that are no UTF-8 in a key")
            << info("{\"Val\xffue\":\"1\",\"Value\":\"\xe2\x82\"}");
        QTest::newRow("an overlong encoding") << info("{\"Value\":\"\xc0\xaf\"}");
        QTest::newRow("an encoded surrogate") << info("{\"Value\":\"\xed\xa0\x80\"}");
        for (const int depth : {1023, 1024, 1025, 1026})
            QTest::addRow("nested %d deep", depth) << nested(depth);
    }

    // The expectation comes from Qt: a document that is no object must give only the
    // unreadable-reply error; otherwise the flag is true only for a boolean true Status, and the
    // rows are either readInfoTable of Info or failureTable of Message.
    void postsReadAsQtReadsThem()
    {
        QFETCH(QByteArray, reply);
        QJsonParseError error{};
        QJsonDocument document = QJsonDocument::fromJson(reply, &error);
        if (error.error != QJsonParseError::NoError)
            document = QJsonDocument::fromJson(QString::fromUtf8(reply).toUtf8());
        const QJsonObject envelope = document.object();
        // Compared with QJsonValue(true), so the string "true", the number 1 or a missing Status
        // all count as a refusal.
        const bool ok = envelope.value("Status") == QJsonValue(true);
        const Rows expected =
            ok ? *readInfoTable(envelope.value("Info"), ParameterDataTable::layout().columns)
               : *failureTable(envelope.value("Message"));

        Subject made = subjectFor("/GetDeviceParameterData");
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(*made.worker, "/GetDeviceParameterData", reply, QStringLiteral("{}")));
        // This covers a failed parse, an empty reply and a top-level list alike, since each gives
        // a document that is no object.
        if (!document.isObject()) {
            QCOMPARE(results.count(), 0);
            QCOMPARE(errors.count(), 1);
            QCOMPARE(errors.first().at(0).toString(), ManagementAPIWorker::UnreadableReplyText);
            return;
        }
        QCOMPARE(errors.count(), 0);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toBool(), ok);
        QCOMPARE(rowsOf(results.first()), expected);
    }

    // Replies no server should send end in the worker's own outcome: its unreadable-reply error, or the
    // list form of what they do hold; never a crash, a hang or a table of something else.
    void hostileReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<Rows>("rows");

        // 2000 posts, with Value running from 0 to 1999, so the cut-offs below land deep inside
        // the structure.
        QByteArray posts = "{\"Status\":true,\"Message\":\"Success\",\"Info\":[";
        for (int i = 0; i < 2000; ++i)
            posts += QByteArray(i ? "," : "") +
                     "{\"Timestamp\":\"2025-03-10 12:15:00\",\"Parameter\":\"T\",\"Value\":\"" +
                     QByteArray::number(i) + "\",\"Unit\":\"V\"}";
        posts += "]}";
        const QByteArray deep = QByteArray(100000, '[');
        const QByteArray deepObjects = QByteArray("{\"a\":").repeated(100000);
        const QByteArray huge(10 * 1024 * 1024, 'x');
        const Rows header{{"Timestamp", "Parameter", "Value", "Unit"}};

        QTest::newRow("cut off inside a post") << posts.left(posts.size() / 2) << false << Rows{};
        // Cut just before the first time stamp text found from byte 5000 on, so the reply ends
        // inside an open string.
        QTest::newRow("cut off inside a string")
            << posts.left(posts.indexOf("12:15", 5000)) << false << Rows{};
        // chopped(1) drops only the envelope's closing brace.
        QTest::newRow("cut off before the last brace") << posts.chopped(1) << false << Rows{};
        // Too deep for Qt's parser, which reports deep nesting, so even a well-formed reply counts
        // as unreadable.
        QTest::newRow("nested 100,000 deep, closed")
            << "{\"Status\":true,\"Info\":[" + deep + QByteArray(100000, ']') + "]}" << false << Rows{};
        QTest::newRow("nested 100,000 deep, never closed")
            << "{\"Status\":true,\"Info\":[" + deep << false << Rows{};
        QTest::newRow("objects nested 100,000 deep in a post")
            << "{\"Status\":true,\"Info\":[{\"Value\":\"1\",\"X\":" + deepObjects + "1" +
                   QByteArray(100000, '}') + "}]}"
            << false << Rows{};
        // Bad bytes outside any string leave no valid JSON even after decoding, so the reply is
        // unreadable.
        QTest::newRow("no UTF-8 where the list begins")
            << QByteArray("{\"Status\":true,\"Info\":\xfe\xff[]}") << false << Rows{};
        QTest::newRow("no UTF-8 inside a text: replacement characters")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Unit\":\"\xff\xfe\",\"Value\":\"1\xc3\"}]}") << true
            << header + Rows{{"", "", QStringLiteral("1\ufffd"), QStringLiteral("\ufffd\ufffd")}};
        // The whole 10 MB text must come through in its cell.
        QTest::newRow("a 10 MB text") << "{\"Status\":true,\"Info\":[{\"Value\":\"" + huge + "\"}]}" << true
                                      << header + Rows{{"", "", QString::fromLatin1(huge), ""}};
        QTest::newRow("a 10 MB text never closed")
            << "{\"Status\":true,\"Info\":[{\"Value\":\"" + huge << false << Rows{};
        // A key matching no column leaves every cell empty, however long the key is.
        QTest::newRow("a 10 MB key") << "{\"Status\":true,\"Info\":[{\"" + huge + "\":\"1\"}]}" << true
                                     << header + Rows{{"", "", "", ""}};
        // A number as Info gives a true flag and no rows, not even the header.
        QTest::newRow("a number where the list belongs")
            << QByteArray("{\"Status\":true,\"Message\":\"\",\"Info\":525600}") << true << Rows{};
        // Each non-object element still gives a row, here two rows of empty text.
        QTest::newRow("a number where a post belongs")
            << QByteArray("{\"Status\":true,\"Info\":[1e308,-0]}") << true
            << header + Rows{{"", "", "", ""}, {"", "", "", ""}};
        // A list or object in place of a text gives "", not its JSON.
        QTest::newRow("a list where a text belongs")
            << QByteArray("{\"Status\":true,\"Info\":[{\"Value\":[\"1\"],\"Unit\":{\"V\":\"x\"}}]}") << true
            << header + Rows{{"", "", "", ""}};
        QTest::newRow("a list where the envelope belongs") << QByteArray("[1,2,3]") << false << Rows{};
        QTest::newRow("nothing at all") << QByteArray("") << false << Rows{};
    }

    void hostileReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        Subject made = subjectFor("/GetDeviceParameterData");
        QSignalSpy results(made.worker.get(), made.result);
        QSignalSpy errors(made.worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(*made.worker, "/GetDeviceParameterData", reply, QStringLiteral("{}")));
        QCOMPARE(errors.count(), readable ? 0 : 1);
        QCOMPARE(results.count(), readable ? 1 : 0);
        if (!readable) {
            QCOMPARE(errors.first().at(0).toString(), ManagementAPIWorker::UnreadableReplyText);
            return;
        }
        QCOMPARE(results.first().at(0).toBool(), true);
        QTEST(rowsOf(results.first()), "rows");
    }

    // The stand-in's answers: lookups, schedules and their changes, ignore schedules, data and clearing.
    void standInLookups()
    {
        // Frequencies 1 to 3 are Daily, Weekly and Monthly, with no request body needed.
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceMaintenanceFrequency", QString())),
                 (Rows{{"DeviceMaintenanceFrequencyID", "DeviceMaintenanceFrequencyName"},
                       {"1", "Daily"},
                       {"2", "Weekly"},
                       {"3", "Monthly"}}));
        // Nine rows: the header and eight days. Only the eighth day's id is checked here; the
        // schedule test shows how a schedule with it is listed.
        const Rows days = rowsOf(ask(*standIn, "/GetDaysOfWeek", QString()));
        QCOMPARE(days.size(), 9);
        QCOMPARE(days.at(1), (QList<QString>{"1", "Monday"}));
        QCOMPARE(days.at(7), (QList<QString>{"7", "Sunday"}));
        QCOMPARE(days.at(8).at(0), QStringLiteral("8"));
    }

    void standInSchedules()
    {
        const QString device = QStringLiteral("00A4C138C027");
        // The device starts with no schedules in the seed.
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceMaintenance", uidBody<GetDeviceMaintenanceObject>(device))),
                 Rows{});

        stDEVICE_MAINTENANCE_OBJECT schedule = weeklyOnTuesday();
        schedule.DeviceID = QStringLiteral("NOSUCHDEVICE");
        QCOMPARE(ask(*standIn, "/CreateDeviceMaintenance", createBody(schedule)).value(1).toString(),
                 QStringLiteral("The device does not exist."));
        schedule.DeviceID = device;
        // A null QDate goes out as "", which the server reports as missing fields.
        schedule.StartDate = QDate();
        QCOMPARE(ask(*standIn, "/CreateDeviceMaintenance", createBody(schedule)).value(1).toString(),
                 QStringLiteral("Not all required fields were received by the API."));
        schedule.StartDate = QDate(2026, 1, 5);
        QCOMPARE(ask(*standIn, "/CreateDeviceMaintenance", createBody(schedule)).value(0), QVariant(true));
        schedule.FrequencyID = 3;
        schedule.DayOfWeekID = 8;
        schedule.DateOfMonth = 28;
        QCOMPARE(ask(*standIn, "/CreateDeviceMaintenance", createBody(schedule)).value(0), QVariant(true));

        Rows listed =
            rowsOf(ask(*standIn, "/GetDeviceMaintenance", uidBody<GetDeviceMaintenanceObject>(device)));
        QCOMPARE(listed.size(), 3);
        // mid(1) skips the id the server assigned; the rest matches what was sent, with the ids
        // given as names.
        QCOMPARE(listed.at(1).mid(1), (QList<QString>{"2026-01-05", "9999-12-30", "08:00:00", "14:00:00",
                                                      "Weekly", "Tuesday", "0"}));
        // DayOfWeekID 8 is listed as "Every day".
        QCOMPARE(listed.at(2).mid(5), (QList<QString>{"Monthly", "Every day", "28"}));

        // The id is taken from column 0 of the listed row.
        QCOMPARE(
            ask(*standIn, "/DeleteDeviceMaintenanceSetup", deleteMaintenanceBody(listed.at(1).at(0).toInt())),
            (QList<QVariant>{true, "Device maintenance deleted successfully."}));
        // Deleting the same id a second time finds nothing and reports failure.
        QCOMPARE(
            ask(*standIn, "/DeleteDeviceMaintenanceSetup", deleteMaintenanceBody(listed.at(1).at(0).toInt()))
                .value(1)
                .toString(),
            QStringLiteral("Something went wrong deleting device maintenance."));
        listed = rowsOf(ask(*standIn, "/GetDeviceMaintenance", uidBody<GetDeviceMaintenanceObject>(device)));
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(1).at(5), QStringLiteral("Monthly"));

        // weeklyOnTuesday keeps its own DeviceID, so this schedule goes to the other device, which
        // the clear below must leave alone. Its four rows at the end are the header, this schedule
        // and the two from the seed.
        QCOMPARE(ask(*standIn, "/CreateDeviceMaintenance", createBody(weeklyOnTuesday())).value(0),
                 QVariant(true));
        DeleteDeviceObject clear;
        clear.setDeviceID(device);
        clear.setReason(QStringLiteral("No reason provided"));
        // The clear body carries no user email and still succeeds.
        QCOMPARE(ask(*standIn, "/ClearDeviceMaintenance", clear.toJson()),
                 (QList<QVariant>{true, "Device maintenance cleared successfully."}));
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceMaintenance", uidBody<GetDeviceMaintenanceObject>(device))),
                 Rows{});
        // Another device's schedules stay.
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceMaintenance",
                            uidBody<GetDeviceMaintenanceObject>("00A4C13871DB")))
                     .size(),
                 4);
    }

    void standInIgnoreSchedules()
    {
        const QString device = QStringLiteral("00A4C13871DB");
        Rows listed =
            rowsOf(ask(*standIn, "/GetDeviceIgnoreSchedule", uidBody<GetDeviceIgnoreScheduleObject>(device)));
        QCOMPARE(listed, (Rows{{"IgnoreScheduleID", "StartTimestamp", "EndTimestamp"},
                               {"501", "2026-03-02 08:00:00", "2026-03-02 17:00:00"},
                               {"502", "2026-04-10 00:00:00", "2026-04-13 23:59:59"}}));
        // Both ignore schedules come from the seed; the first is deleted by id.
        QCOMPARE(ask(*standIn, "/DeleteDeviceIgnoreSchedule", deleteIgnoreBody(501)),
                 (QList<QVariant>{true, "Device ignore schedule deleted successfully."}));
        // The same id a second time is reported as a failure.
        QCOMPARE(ask(*standIn, "/DeleteDeviceIgnoreSchedule", deleteIgnoreBody(501)).value(0),
                 QVariant(false));
        // An empty body has no id, which gives the missing-fields text.
        QCOMPARE(ask(*standIn, "/DeleteDeviceIgnoreSchedule", QStringLiteral("{}")).value(1).toString(),
                 QStringLiteral("Not all required fields were recevied by the ManagementAPI."));
        listed =
            rowsOf(ask(*standIn, "/GetDeviceIgnoreSchedule", uidBody<GetDeviceIgnoreScheduleObject>(device)));
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(1).at(0), QStringLiteral("502"));
    }

    // The one-minute device: a day's span holds 1440 posts on the minute, oldest first; clearing the
    // data leaves none up to that moment.
    void standInParameterData()
    {
        // The span is a whole UTC day two days back, so all of it lies in the past.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QDate day = now.date().addDays(-2);
        const QString body =
            parameterDataBody(1145, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
        const Rows posts = rowsOf(ask(*standIn, "/GetDeviceParameterData", body));
        // 1441 rows: the header and 24 × 60 posts, one on each minute.
        QCOMPARE(posts.size(), 1441);
        QCOMPARE(posts.at(0), (QList<QString>{"Timestamp", "Parameter", "Value", "Unit"}));
        QCOMPARE(posts.at(1).at(0), day.toString(u"yyyy-MM-dd") + " 00:00:00");
        // The span ends at 23:59:59, so the last post is at 23:59:00.
        QCOMPARE(posts.at(1440).at(0), day.toString(u"yyyy-MM-dd") + " 23:59:00");
        QCOMPARE(posts.at(1).mid(1, 1), QList<QString>{"Temperature"});
        QCOMPARE(posts.at(1).at(3), QStringLiteral("°C"));
        bool number = false;
        // Value is text that must parse as a number.
        posts.at(700).at(2).toDouble(&number);
        QVERIFY(number);

        // Never beyond the last post.
        const QString ahead = parameterDataBody(1146, QDateTime(now.date(), QTime(0, 0)),
                                                QDateTime(now.date().addDays(3), QTime(0, 0)));
        const Rows today = rowsOf(ask(*standIn, "/GetDeviceParameterData", ahead));
        QVERIFY(today.size() >= 2);
        // The text has no zone; setting UTC afterwards reads the same wall-clock time as UTC,
        // which the comparisons with currentDateTimeUtc need.
        QDateTime last = QDateTime::fromString(today.constLast().at(0), u"yyyy-MM-dd HH:mm:ss");
        last.setTimeZone(QTimeZone::utc());
        QVERIFY(last <= QDateTime::currentDateTimeUtc());
        // The last post lies within the last two minutes, so the server makes posts up to the
        // present and no further.
        QVERIFY(last > QDateTime::currentDateTimeUtc().addSecs(-120));

        // An unknown parameter with invalid dates gives a false flag, with the message as the only
        // row.
        const QList<QVariant> unknown =
            ask(*standIn, "/GetDeviceParameterData", parameterDataBody(999999, {}, {}));
        QCOMPARE(unknown.value(0), QVariant(false));
        QCOMPARE(rowsOf(unknown), Rows{{"Invalid ParameterID supplied."}});

        QCOMPARE(ask(*standIn, "/ClearDeviceData", uidBody<ClearDeviceDataObject>("NOSUCHDEVICE")),
                 (QList<QVariant>{false, "The device does not exist."}));
        // Clearing 00A4C138C027 empties parameter 1145's data, whose span lies before the moment
        // of clearing.
        QCOMPARE(ask(*standIn, "/ClearDeviceData", uidBody<ClearDeviceDataObject>("00A4C138C027")),
                 (QList<QVariant>{true, "Device data cleared successfully."}));
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceParameterData", body)), Rows{});
        // Another device's data stays.
        const QString other =
            parameterDataBody(1003, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
        // A parameter of another device still answers for the same day.
        QCOMPARE(rowsOf(ask(*standIn, "/GetDeviceParameterData", other)).size(), 25);
    }
};

QTEST_MAIN(TestMaintenanceRequests)
#include "tst_maintenancerequests.moc"
