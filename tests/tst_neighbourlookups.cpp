#include "StandInFixture.h"

#include "api/HttpWorker.h"
#include "api/objects/devices/GetDeviceDetailsInOrganisationObject.h"
#include "api/objects/notifications/GetOrganisationNotificationsObject.h"
#include "api/objects/services/GetServicesInOrganisationObject.h"
#include "api/workers/devices/GetDevicesDetailsInOrganisationWorker.h"
#include "api/workers/notifications/GetOrganisationNotificationsWorker.h"
#include "api/workers/services/GetServicesInOrganisationWorker.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Rows = QList<QList<QString>>;

namespace {

// These server paths choose which worker and body to build, and they key the scripted replies and
// recorded requests.
const QString DevicesPath = QStringLiteral("/GetDeviceDetailsInOrganisation");
const QString NotificationsPath = QStringLiteral("/GetOrganisationNotifications");
// lookupFor and bodyFor have no branch for this path, so it falls through to the services worker
// and services body.
const QString ReportsPath = QStringLiteral("/GetReportsInOrganisation");

// What the list signal of a lookup carried.
struct ListResult {
    // Counts how often the list signal fired: tests expect exactly 1 for a reply, and 0 for a
    // transport failure or a refused send.
    int count = 0;
    // Holds the signal's success flag, which is true only when the reply's Status is the boolean
    // true, as the "status 1" rows show.
    bool ok = false;
    // Holds the table as delivered; a null table is stored as the single cell "<null table>", so
    // it cannot pass for an empty table.
    Rows rows;
};

// Builds the worker for a path and connects its list signal to record into result. The lambda
// captures result by reference, so result must outlive the worker. Only the services worker is
// given the token, which matches wireFormat expecting a JWT header for reports alone.
std::unique_ptr<ManagementAPIWorker> lookupFor(const QString& path, const QString& token, ListResult& result)
{
    // Each emission overwrites ok and rows, so after two emissions only the last table remains
    // while count shows 2.
    auto record = [&result](bool ok, TableData table) {
        ++result.count;
        result.ok = ok;
        result.rows = table ? *table : Rows{{"<null table>"}};
    };
    if (path == DevicesPath) {
        auto worker = std::make_unique<GetDevicesDetailsInOrganisationWorker>();
        QObject::connect(worker.get(), &GetDevicesDetailsInOrganisationWorker::AllDevicesInOrgReady, record);
        return worker;
    }
    if (path == NotificationsPath) {
        auto worker = std::make_unique<GetOrganisationNotificationsWorker>();
        QObject::connect(worker.get(), &GetOrganisationNotificationsWorker::OrganisationNotificationsReady,
                         record);
        return worker;
    }
    // Covers every other path, ReportsPath included.
    auto worker = std::make_unique<GetServicesInOrganisationWorker>(nullptr, token);
    QObject::connect(worker.get(), &GetServicesInOrganisationWorker::AllServicesReady, record);
    return worker;
}

// Serialises the path's request object for this organisation id; all three objects must give the
// same text, e.g. 7 gives {\n    "OrganisationID": 7\n}\n.
QString bodyFor(const QString& path, int organisationID)
{
    if (path == DevicesPath) {
        GetDeviceDetailsInOrganisationObject request;
        request.setOrganisationID(organisationID);
        return request.toJson();
    }
    if (path == NotificationsPath) {
        GetOrganisationNotificationsObject request;
        request.setOrganisationID(organisationID);
        return request.toJson();
    }
    GetServicesInOrganisationObject request;
    request.setOrganisationID(organisationID);
    return request.toJson();
}

} // namespace

class TestNeighbourLookups : public QObject
{
    Q_OBJECT
private:
    // The fixture is created in initTestCase and destroyed in cleanupTestCase, so every test
    // shares one server.
    std::unique_ptr<StandInFixture> standIn;

    // Scripts the reply for the next request to path, then sends the body for organisation 7. It
    // waits, within QTest::qWaitFor's default five seconds, until one more request to path is
    // recorded and the transport has nothing pending. The worker has therefore handled the reply
    // before the test reads the result. Returns false on timeout.
    bool sendAndSettle(ManagementAPIWorker& worker, const QString& path, int status, const QByteArray& reply)
    {
        (*standIn)->scriptNextReply(path, ScriptedReply{status, reply});
        // Counting from the current size rather than from zero keeps the wait right even if the
        // log already holds requests to this path.
        const int before = (*standIn)->requestsTo(path).size();
        worker.SetRequestData(bodyFor(path, 7));
        worker.SendRequest();
        return QTest::qWaitFor([&] {
            return (*standIn)->requestsTo(path).size() == before + 1 &&
                   worker.transport()->pendingCount() == 0;
        });
    }

    // Data table shared by the tests that vary only the path.
    static void addPaths()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("devices") << DevicesPath;
        QTest::newRow("notification bands") << NotificationsPath;
        QTest::newRow("reports") << ReportsPath;
    }

private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }
    void cleanupTestCase() { standIn.reset(); }
    void init() { (*standIn)->clearRequests(); }
    // Every test must leave no override cursor, so a worker that sets a busy cursor has to restore
    // it on success and on failure alike.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void requestBodiesByteForByte_data() { addPaths(); }

    void requestBodiesByteForByte()
    {
        QFETCH(QString, path);
        // The text is indented by four spaces and ends with a newline; zero and negative ids are
        // written as plain integers.
        QCOMPARE(bodyFor(path, 0), QStringLiteral("{\n    \"OrganisationID\": 0\n}\n"));
        QCOMPARE(bodyFor(path, 7), QStringLiteral("{\n    \"OrganisationID\": 7\n}\n"));
        QCOMPARE(bodyFor(path, -12), QStringLiteral("{\n    \"OrganisationID\": -12\n}\n"));
    }

    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sendsToken");
        QTest::newRow("devices") << DevicesPath << false;
        QTest::newRow("notification bands") << NotificationsPath << false;
        // Only the reports lookup carries the session token.
        QTest::newRow("reports") << ReportsPath << true;
    }

    void wireFormat()
    {
        QFETCH(QString, path);
        QFETCH(bool, sendsToken);
        ListResult result;
        auto worker = lookupFor(path, standIn->token(), result);
        // An empty successful list is enough here; the test checks the request, and that the list
        // signal still fired once.
        QVERIFY(sendAndSettle(*worker, path, 200, R"({"Status":true,"Info":[]})"));
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, QByteArray("{\n    \"OrganisationID\": 7\n}\n"));
        // Every lookup sends the API key, whether or not it sends a JWT.
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QCOMPARE(request.hasHeader("JWT"), sendsToken);
        if (sendsToken)
            QCOMPARE(request.header("JWT"), standIn->token().toUtf8());
        QCOMPARE(result.count, 1);
    }

    void listLayouts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Rows>("rows");

        // Titles come from fixed columns only, so the Site key is dropped. The numeric DeviceID 43
        // gives an empty cell, and the non-object element 7 still yields a row, all of it empty.
        QTest::newRow("devices") << DevicesPath << QByteArray(R"({"Status":true,"Info":[
            {"DeviceID":"0042","SerialNumber":"SN-1","Name":"Cold room","Site":"North"},
            {"DeviceID":43,"Name":"Door"},
            7]})") << true
                                 << Rows{{"DeviceID", "SerialNumber", "Name"},
                                         {"0042", "SN-1", "Cold room"},
                                         {"", "", "Door"},
                                         {"", "", ""}};

        // The string id "6" and the fractional hysteresis 2.5 both read as 0. IsEnabled 1 and the
        // string "True" both read as False, and the null element gives the default row.
        QTest::newRow("notification bands")
            << NotificationsPath << QByteArray(R"({"Status":true,"Info":[
            {"NotificationBandID":5,"Notification":"Too warm","Hysteresis":15,"Ignore":60,"NotificationType":"SMS",
             "IsEnabled":true,"HasMatchingNotificationBandIDWithDifferentOrganisation":true,"Message":"m"},
            {"NotificationBandID":"6","Hysteresis":2.5,"Ignore":-3,"IsEnabled":1,
             "HasMatchingNotificationBandIDWithDifferentOrganisation":"True"},
            null]})")
            << true
            << Rows{{"NotificationBandID", "Notification", "Hysteresis", "Ignore", "NotificationType",
                     "IsEnabled", "HasMatchingNotificationBandIDWithDifferentOrganisation"},
                    {"5", "Too warm", "15", "60", "SMS", "True", "True"},
                    {"0", "", "0", "-3", "", "False", "False"},
                    {"0", "", "0", "0", "", "False", "False"}};

        // ServiceGroupID 12.5 reads as 0 while -3 is kept. The numeric GroupName becomes empty,
        // and the extra Organisation key is dropped.
        QTest::newRow("reports") << ReportsPath << QByteArray(R"({"Status":true,"Info":[
            {"ServiceGroupID":12,"GroupName":"Weekly","RunType":"Weekly","LastRunTime":"2025-03-01T06:00:00",
             "IsEnabled":true,"Organisation":"North"},
            {"ServiceGroupID":12.5,"GroupName":3,"IsEnabled":1},
            {"ServiceGroupID":-3,"IsEnabled":false}]})")
                                 << true
                                 << Rows{{"ServiceGroupID", "GroupName", "RunType", "LastRunTime",
                                          "IsEnabled"},
                                         {"12", "Weekly", "Weekly", "2025-03-01T06:00:00", "True"},
                                         {"0", "", "", "", "False"},
                                         {"-3", "", "", "", "False"}};

        // These envelope cases apply to all three lookups. The title row appears only when Info
        // holds at least one element, and an Info that is not an array gives no rows. Any Status
        // other than boolean true is a refusal: its one cell is the Message, or empty when Message
        // is not a string, and Info is ignored.
        for (const QString& path : {DevicesPath, NotificationsPath, ReportsPath}) {
            const QByteArray name = path.toUtf8();
            QTest::addRow("%s empty array: no rows, no titles", name.constData())
                << path << QByteArray(R"({"Status":true,"Info":[]})") << true << Rows{};
            QTest::addRow("%s info an object: no rows", name.constData())
                << path << QByteArray(R"({"Status":true,"Info":{"DeviceID":"1"}})") << true << Rows{};
            QTest::addRow("%s info missing: no rows", name.constData())
                << path << QByteArray(R"({"Status":true})") << true << Rows{};
            QTest::addRow("%s refusal: one cell", name.constData())
                << path << QByteArray(R"({"Status":false,"Message":"No access","Info":[{"DeviceID":"1"}]})")
                << false << Rows{{"No access"}};
            QTest::addRow("%s status 1: one cell", name.constData())
                << path << QByteArray(R"({"Status":1,"Message":"Odd","Info":[]})") << false << Rows{{"Odd"}};
            QTest::addRow("%s message not a string: one empty cell", name.constData())
                << path << QByteArray(R"({"Status":false,"Message":{"x":1}})") << false << Rows{{""}};
        }
    }

    void listLayouts()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        ListResult result;
        auto worker = lookupFor(path, standIn->token(), result);
        QVERIFY(sendAndSettle(*worker, path, 200, reply));
        QCOMPARE(result.count, 1);
        // QTEST compares the value against the column of that name in the current data row.
        QTEST(result.ok, "ok");
        QTEST(result.rows, "rows");
    }

    void transportFailureIsOnlyWorkerError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        for (const QString& path : {DevicesPath, NotificationsPath, ReportsPath}) {
            const QByteArray name = path.toUtf8();
            // Each non-success HTTP status maps to a fixed error text.
            QTest::addRow("%s 500", name.constData()) << path << 500 << "Internal server error.";
            QTest::addRow("%s 404", name.constData()) << path << 404 << "The request returned not found.";
        }
    }

    // A failed transport reports through WorkerError alone: exactly one error and no list signal,
    // even though the scripted body would parse as an empty success.
    void transportFailureIsOnlyWorkerError()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        ListResult result;
        auto worker = lookupFor(path, standIn->token(), result);
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(sendAndSettle(*worker, path, status, R"({"Status":true,"Info":[]})"));
        QCOMPARE(errors.count(), 1);
        QTEST(errors.first().first().toString(), "error");
        QCOMPARE(result.count, 0);
    }

    // With an empty token the services worker emits an error and never its list signal;
    // QTRY_COMPARE polls until the error arrives.
    void reportsWithoutTokenAreRefused()
    {
        ListResult result;
        GetServicesInOrganisationWorker worker(nullptr, QString());
        QObject::connect(&worker, &GetServicesInOrganisationWorker::AllServicesReady,
                         [&result](bool, TableData) { ++result.count; });
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        worker.SetRequestData(bodyFor(ReportsPath, 7));
        worker.SendRequest();
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The request is unathenticated."));
        QCOMPARE(result.count, 0);
    }
};

QTEST_MAIN(TestNeighbourLookups)
#include "tst_neighbourlookups.moc"
