#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/dashboards/AlterDashboardGroupObject.h"
#include "api/objects/dashboards/DeleteDashboardGroupObject.h"
#include "api/objects/dashboards/GetDashboardGroupDetailObject.h"
#include "api/workers/dashboards/AlterDashboardGroupWorker.h"
#include "api/workers/dashboards/DeleteDashboardGroupWorker.h"
#include "api/workers/dashboards/GetDashboardGroupDetailWorker.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Paths the fixture matches requests against. wireFormat and changeResults also use them to decide
// which worker to build.
const QString CreatePath = QStringLiteral("/CreateDashboardGroup");
const QString EditPath = QStringLiteral("/EditDashboardGroup");
const QString DetailPath = QStringLiteral("/GetDashboardGroupDetail");
const QString DeletePath = QStringLiteral("/DeleteDashboardGroup");

// A group with every field set, names and flags included, which must never go out.
stDASH_OBJECT pumpRoom(int id)
{
    // Organisation name, flags, device names and user first and last names are all set here. The
    // expected bodies then show that only ids, device positions, group name and organisation id
    // are sent.
    stDASH_OBJECT group;
    group.DashboardGroupID = id;
    group.GroupName = QStringLiteral("Pump Room");
    group.OrganisationID = 4;
    group.Organisation = QStringLiteral("Ridgeview Reservoir");
    group.IsMain = true;
    group.IsEnabled = true;
    group.DevicesInDashboardGroup = {{"00A1", 1, "Level"}, {"00B2", 2, "Flow"}};
    group.UsersInDashboardGroup = {{"u-1", "Ann", "Dube"}};
    return group;
}

// The expected create body has no DashboardGroupID even though the record was given 61. Each
// device shrinks to its id and position, and each user to its id. Keys are in alphabetical order
// with four-space indents and a closing newline.
const char* const CreateBody = R"({
    "DashboardGroupObject": {
        "DevicesInDashboardGroup": [
            {
                "DeviceID": "00A1",
                "DevicePosition": 1
            },
            {
                "DeviceID": "00B2",
                "DevicePosition": 2
            }
        ],
        "GroupName": "Pump Room",
        "OrganisationID": 4,
        "UsersInDashboardGroup": [
            {
                "UserID": "u-1"
            }
        ]
    },
    "Reason": "New Dashboard Grouping",
    "UserEmail": "ann@example.invalid"
}
)";

// Matches the create body except that DashboardGroupID is written, here as 0, so an edit sends the
// id whatever its value.
const char* const EditBody = R"({
    "DashboardGroupObject": {
        "DashboardGroupID": 0,
        "DevicesInDashboardGroup": [
            {
                "DeviceID": "00A1",
                "DevicePosition": 1
            },
            {
                "DeviceID": "00B2",
                "DevicePosition": 2
            }
        ],
        "GroupName": "Pump Room",
        "OrganisationID": 4,
        "UsersInDashboardGroup": [
            {
                "UserID": "u-1"
            }
        ]
    },
    "Reason": "No reason provided",
    "UserEmail": "ann@example.invalid"
}
)";

// A default group on an edit request. Both arrays still appear, empty; strings are empty and the
// organisation id is 0. With no email set, UserEmail is the value of the error email environment
// variable.
const char* const EmptyEditBody = R"({
    "DashboardGroupObject": {
        "DashboardGroupID": 61,
        "DevicesInDashboardGroup": [
        ],
        "GroupName": "",
        "OrganisationID": 0,
        "UsersInDashboardGroup": [
        ]
    },
    "Reason": "",
    "UserEmail": "errors@example.invalid"
}
)";

} // namespace

class TestDashboardRequests : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;

private slots:
    void initTestCase()
    {
        // Set before any request object is built, because the bodies that never set an email
        // expect this value.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        // Called after the variable is removed, so the settings are read again without it.
        ApiSettings::reload();
    }
    // Clearing before each test means requestsTo and constLast only see the current test's
    // requests.
    void init() { (*standIn)->clearRequests(); }
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void alterBodiesByteForByte_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("expected");
        // The create row gives the record id 61 to show the id is dropped. The edit row gives 0 to
        // show the id is still written.
        QTest::newRow("create: no id even when the record has one")
            << false << 61 << "New Dashboard Grouping" << QByteArray(CreateBody);
        QTest::newRow("edit: the id even when 0")
            << true << 0 << "No reason provided" << QByteArray(EditBody);
    }

    void alterBodiesByteForByte()
    {
        QFETCH(bool, isEdit);
        QFETCH(int, id);
        QFETCH(QString, reason);
        // The second argument selects edit (true) or create (false). In the expected bodies this
        // only decides whether DashboardGroupID is written.
        AlterDashboardGroupObject request(nullptr, isEdit);
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
        request.setDashboardGroup(pumpRoom(id));
        request.setReason(reason);
        // toUtf8 turns the comparison into bytes, so whitespace and key order must match the
        // expected column exactly.
        QTEST(request.toJson().toUtf8(), "expected");
    }

    void emptyGroupSendsBothArrays()
    {
        AlterDashboardGroupObject request(nullptr, true);
        stDASH_OBJECT group;
        group.DashboardGroupID = 61;
        request.setDashboardGroup(group);
        // Only the id is set, so this shows that empty device and user lists are written as empty
        // arrays instead of being left out.
        QCOMPARE(request.toJson().toUtf8(), QByteArray(EmptyEditBody));
    }

    void deleteAndDetailBodies()
    {
        DeleteDashboardGroupObject remove;
        // A new delete object writes id 0, an empty reason and the environment email. After the
        // setters, each field carries its new value.
        QCOMPARE(remove.toJson(), QStringLiteral("{\n    \"DashboardGroupID\": 0,\n    \"Reason\": \"\",\n"
                                                 "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        remove.setUserEmail(QStringLiteral("ann@example.invalid"));
        remove.setDashboardGroupID(66);
        remove.setReason(QStringLiteral("Old"));
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"DashboardGroupID\": 66,\n    \"Reason\": \"Old\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        GetDashboardGroupDetailObject detail;
        // The detail body carries only the group id, which is 0 until it is set.
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"DashboardGroupID\": 0\n}\n"));
        detail.setDashboardGroupID(61);
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"DashboardGroupID\": 61\n}\n"));
    }

    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("create") << CreatePath;
        QTest::newRow("edit") << EditPath;
        QTest::newRow("detail") << DetailPath;
        QTest::newRow("delete") << DeletePath;
    }

    void wireFormat()
    {
        QFETCH(QString, path);
        // Create and edit share AlterDashboardGroupWorker, told apart by the edit flag. Every
        // worker is held through the ManagementAPIWorker base, so one spy on WorkerError covers
        // all four paths.
        std::unique_ptr<ManagementAPIWorker> worker;
        if (path == CreatePath || path == EditPath)
            worker = std::make_unique<AlterDashboardGroupWorker>(nullptr, path == EditPath);
        else if (path == DetailPath)
            worker = std::make_unique<GetDashboardGroupDetailWorker>();
        else
            worker = std::make_unique<DeleteDashboardGroupWorker>();
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        // The body goes out exactly as given. It includes a non-ASCII character to check that it
        // is sent as UTF-8 bytes without change.
        const QString body = QStringLiteral("{\n    \"DashboardGroupID\": 7,\n    \"Text\": \"Zoë\"\n}\n");
        // The reply is a plain success, so the check at the end expects no WorkerError.
        QVERIFY(standIn->sendAndSettle(*worker, path, R"({"Status":true,"Message":"","Info":{}})", body));
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body.toUtf8());
        // Every path sends the fixture's API key header and no JWT header.
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(errors.count(), 0);
    }

    void changeResults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // Builds a successful reply with the given Info.Status; for example, code(3) gives
        // {"Status":true,"Info":{"Status":3}}.
        auto code = [](int value) {
            return QStringLiteral(R"({"Status":true,"Info":{"Status":%1}})").arg(value).toUtf8();
        };
        // Failure messages for codes 2 to 11, shared by create and edit. Code n maps to
        // shared.at(n - 2), so code 2 is the first entry and code 11 the tenth.
        const QStringList shared{
            "Not all required fields were recevied by the ManagementAPI.",
            "No special characters are allowed.",
            "Invalid organisation supplied.",
            "A device within the group does not exist.",
            "Invalid user supplied.",
            "Devices must be unique within the group.",
            "Users must be unique within the group.",
            "Device positions must be unique within the group.",
            "The dashboard group does not exist.",
            "Nothing to be updated.",
        };
        QTest::newRow("create 0") << CreatePath << code(0) << true << true
                                  << "Dashboard group(s) created successfully.";
        QTest::newRow("create 1") << CreatePath << code(1) << true << false
                                  << "Something went wrong creating the dashboard group.";
        QTest::newRow("edit 0") << EditPath << code(0) << true << true
                                << "Dashboard group updated successfully.";
        QTest::newRow("edit 1") << EditPath << code(1) << true << false
                                << "Something went wrong updating the dashboard group.";
        // Every code from 2 to 11 gives a failed result with its shared message, on both the
        // create and edit paths.
        for (int value = 2; value <= 11; ++value) {
            for (const QString& path : {CreatePath, EditPath})
                QTest::addRow("%s %d", qPrintable(path), value)
                    << path << code(value) << true << false << shared.at(value - 2);
        }
        // A missing Info.Status is read as 0, which means success.
        QTest::newRow("create: no Status is 0") << CreatePath << QByteArray(R"({"Status":true,"Info":{}})")
                                                << true << true << "Dashboard group(s) created successfully.";
        // Codes outside the known range, such as 12 above it or -1 below it, emit no result signal
        // at all.
        QTest::newRow("create 12: nothing") << CreatePath << code(12) << false << false << "";
        QTest::newRow("edit -1: nothing") << EditPath << code(-1) << false << false << "";
        // When the outer Status is false, ok is false and the server's Message becomes the text,
        // even though Info.Status is 0.
        QTest::newRow("edit refused")
            << EditPath << QByteArray(R"({"Status":false,"Message":"Locked","Info":{"Status":0}})") << true
            << false << "Locked";
        // Status must be the boolean true. A numeric 1 counts as a refusal, and its Message is
        // passed on.
        QTest::newRow("status 1 is not true")
            << CreatePath << QByteArray(R"({"Status":1,"Message":"Odd","Info":{"Status":0}})") << true
            << false << "Odd";

        const QStringList deleteTexts{
            "Dashboard group(s) deleted successfully.",
            "Something went wrong deleting the dashboard group.",
            "Not all required fields were recevied by the ManagementAPI.",
            "The main group of an organisation cannot be deleted.",
            "The dashboard group does not exist.",
        };
        // Delete has its own table for codes 0 to 4, indexed directly, and only code 0 succeeds.
        // Code 5 emits nothing.
        for (int value = 0; value <= 4; ++value)
            QTest::addRow("delete %d", value)
                << DeletePath << code(value) << true << (value == 0) << deleteTexts.at(value);
        QTest::newRow("delete: no Status is 0")
            << DeletePath << QByteArray(R"({"Status":true,"Info":{}})") << true << true << deleteTexts.at(0);
        QTest::newRow("delete 5: nothing") << DeletePath << code(5) << false << false << "";
        QTest::newRow("delete refused")
            << DeletePath << QByteArray(R"({"Status":false,"Message":"No"})") << true << false << "No";
    }

    void changeResults()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        std::unique_ptr<ManagementAPIWorker> worker;
        // The spy is tied to the concrete worker's own result signal, so one send-and-check path
        // serves both delete and alter.
        std::unique_ptr<QSignalSpy> results;
        if (path == DeletePath) {
            auto* remove = new DeleteDashboardGroupWorker;
            worker.reset(remove);
            results =
                std::make_unique<QSignalSpy>(remove, &DeleteDashboardGroupWorker::DashboardGroupDeleted);
        } else {
            auto* alter = new AlterDashboardGroupWorker(nullptr, path == EditPath);
            worker.reset(alter);
            results = std::make_unique<QSignalSpy>(alter, &AlterDashboardGroupWorker::DashboardGroupAltered);
        }
        QVERIFY(standIn->sendAndSettle(*worker, path, reply));
        // When emitted is false, the reply must produce no result signal at all.
        QCOMPARE(results->count(), emitted ? 1 : 0);
        if (emitted) {
            // For both signals, argument 0 is the success flag and argument 1 is the text.
            QTEST(results->first().at(0).toBool(), "ok");
            QTEST(results->first().at(1).toString(), "text");
        }
    }

    void detailReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("summary");
        // Every field is read back, and devices keep the reply's order rather than their
        // positions, as 00A1@2 before 00B2@1 shows. The reply's Message "x" is not passed on; the
        // message reads "Success".
        QTest::newRow("full group") << QByteArray(
                                           R"({"Status":true,"Message":"x","Info":{"DashboardGroupDetails":{
                "DashboardGroupID":61,"GroupName":"Ridgeview Overview","OrganisationID":4,
                "Organisation":"Ridgeview Reservoir","IsMain":true,"IsEnabled":false,
                "UsersInDashboardGroup":[{"UserID":"u-1","Firstname":"Ann","Lastname":"Dube"}],
                "DevicesInDashboardGroup":[{"DeviceID":"00A1","DevicePosition":2,"Name":"Level"},
                                           {"DeviceID":"00B2","DevicePosition":1,"Name":"Flow"}]}}})")
                                    << true << "Success"
                                    << "61|Ridgeview Overview|4|Ridgeview Reservoir|main=1|enabled=0|u-1 Ann "
                                       "Dube|00A1@2 Level;00B2@1 Flow";
        // Fields of the wrong JSON type read as defaults. A string id gives 0, a string IsMain
        // gives false, a numeric UserID or DeviceID gives an empty string, and a string position
        // gives 0. Correctly typed fields such as Firstname and Name are still read.
        QTest::newRow("ids as numbers read empty")
            << QByteArray(R"({"Status":true,"Info":{"DashboardGroupDetails":{"DashboardGroupID":"61",
                "IsMain":"yes","UsersInDashboardGroup":[{"UserID":7,"Firstname":"Ann"}],
                "DevicesInDashboardGroup":[{"DeviceID":42,"DevicePosition":"3","Name":"Level"}]}}})")
            << true << "Success"
            << "0||0||main=0|enabled=0| Ann |@0 Level";
        // With no details object, the record is a default one with empty lists.
        QTest::newRow("no DashboardGroupDetails: default record")
            << QByteArray(R"({"Status":true,"Info":{}})") << true << "Success"
            << "0||0||main=0|enabled=0||";
        // On refusal, the details in the reply are ignored: the signal carries a default record
        // and the server's message.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"Unknown group","Info":{
                "DashboardGroupDetails":{"DashboardGroupID":61}}})")
                                 << false << "Unknown group"
                                 << "0||0||main=0|enabled=0||";
    }

    void detailReplies()
    {
        QFETCH(QByteArray, reply);
        GetDashboardGroupDetailWorker worker;
        QSignalSpy results(&worker, &GetDashboardGroupDetailWorker::DashboardGroupDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, DetailPath, reply));
        // Each reply emits exactly one signal, whatever the outcome. Argument 0 is ok, 1 is the
        // group record and 2 is the message.
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(results.first().at(2).toString(), "message");
        const auto group = results.first().at(1).value<stDASH_OBJECT>();
        QStringList users;
        for (const stDASH_USER& user : group.UsersInDashboardGroup)
            users.append(user.UserID + " " + user.Firstname + " " + user.Lastname);
        QStringList devices;
        for (const stDASH_DEVICE& device : group.DevicesInDashboardGroup)
            devices.append(
                QStringLiteral("%1@%2 %3").arg(device.DeviceID).arg(device.DevicePosition).arg(device.Name));
        // Flattens the record into one string so each row is checked with a single compare. Users
        // and devices are joined with ';', and empty lists leave empty segments, as in
        // "0||0||main=0|enabled=0||".
        const QString summary = QStringLiteral("%1|%2|%3|%4|main=%5|enabled=%6|%7|%8")
                                    .arg(group.DashboardGroupID)
                                    .arg(group.GroupName)
                                    .arg(group.OrganisationID)
                                    .arg(group.Organisation)
                                    .arg(int(group.IsMain))
                                    .arg(int(group.IsEnabled))
                                    .arg(users.join(';'), devices.join(';'));
        QTEST(summary, "summary");
    }
};

QTEST_MAIN(TestDashboardRequests)
#include "tst_dashboardrequests.moc"
