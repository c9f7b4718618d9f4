#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/notifications/GetUserNotificationsObject.h"
#include "api/objects/users/AlterUserObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/objects/users/ResetUserPasswordObject.h"
#include "api/workers/users/AlterUserWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "api/workers/users/ResetUserPasswordWorker.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Each path both selects the worker in subjectFor and names the endpoint whose recorded requests
// are read back.
const QString CreatePath = QStringLiteral("/CreateUser");
const QString EditPath = QStringLiteral("/EditUser");
const QString DetailPath = QStringLiteral("/GetUserDetail");
const QString ResetPath = QStringLiteral("/ResetUserPassword");
const QString RolesPath = QStringLiteral("/GetUserRoles");

// Builds the test user shared by the create body and the site-without-roles test; CreateBody
// expects its two sites and their roles in exactly this order.
stUSR_OBJECT anele()
{
    stUSR_OBJECT user;
    user.UserID = QStringLiteral("5a0c-77");
    user.FirstName = QStringLiteral("Anele");
    user.Lastname = QStringLiteral("Zulu");
    user.Email = QStringLiteral("anele.zulu@example.invalid");
    user.Title = QStringLiteral("Ms");
    user.ContactNumber = QStringLiteral("0824416746");
    // Names are carried for the pages and never sent.
    user.Organisations = {
        {6,
         QStringLiteral("Eastgate Substation"),
         {{3, QStringLiteral("Technician")}, {1, QStringLiteral("Admin")}}},
        {4, QStringLiteral("Ridgeview Reservoir"), {{2, QStringLiteral("Site Manager")}}},
    };
    return user;
}

// Expected create body, compared byte for byte. It has no UserID key, keys in sorted order,
// four-space indents and a trailing newline. Each site carries only its OrganisationID and RoleID
// numbers, without the names set in anele().
const char* const CreateBody = R"({
    "Reason": "New User",
    "UserEmail": "ann@example.invalid",
    "UserObject": {
        "ContactNumber": "0824416746",
        "Email": "anele.zulu@example.invalid",
        "FirstName": "Anele",
        "Lastname": "Zulu",
        "Organisations": [
            {
                "OrganisationID": 6,
                "Roles": [
                    {
                        "RoleID": 3
                    },
                    {
                        "RoleID": 1
                    }
                ]
            },
            {
                "OrganisationID": 4,
                "Roles": [
                    {
                        "RoleID": 2
                    }
                ]
            }
        ],
        "Title": "Ms"
    }
}
)";

// Expected edit body when only the edit flag is set: UserID is written even though it is empty,
// Organisations is an empty array, and UserEmail falls back to the error address set in
// initTestCase.
const char* const EmptyEditBody = R"({
    "Reason": "",
    "UserEmail": "errors@example.invalid",
    "UserObject": {
        "ContactNumber": "",
        "Email": "",
        "FirstName": "",
        "Lastname": "",
        "Organisations": [
        ],
        "Title": "",
        "UserID": ""
    }
}
)";

// Like the create body but for an edit, so UserID is present; a site with no roles still writes an
// empty Roles array rather than dropping the key.
const char* const SiteWithoutRolesBody = R"({
    "Reason": "Moved",
    "UserEmail": "ann@example.invalid",
    "UserObject": {
        "ContactNumber": "0824416746",
        "Email": "anele.zulu@example.invalid",
        "FirstName": "Anele",
        "Lastname": "Zulu",
        "Organisations": [
            {
                "OrganisationID": 9,
                "Roles": [
                ]
            }
        ],
        "Title": "Ms",
        "UserID": "5a0c-77"
    }
}
)";

// Pairs a worker with the signal that carries its result, so wireFormat can spy on any of the five
// endpoints through one QSignalSpy constructor.
struct Subject {
    std::unique_ptr<ManagementAPIWorker> worker;
    QMetaMethod result;
};

Subject subjectFor(const QString& path)
{
    // Create and edit share AlterUserWorker; the second constructor argument is true only for the
    // edit path, and that flag is what makes the two requests differ.
    if (path == CreatePath || path == EditPath)
        return {std::make_unique<AlterUserWorker>(nullptr, path == EditPath),
                QMetaMethod::fromSignal(&AlterUserWorker::UserAltered)};
    if (path == DetailPath)
        return {std::make_unique<GetUserDetailWorker>(),
                QMetaMethod::fromSignal(&GetUserDetailWorker::UserDetailsReady)};
    if (path == ResetPath)
        return {std::make_unique<ResetUserPasswordWorker>(),
                QMetaMethod::fromSignal(&ResetUserPasswordWorker::PasswordReset)};
    // Any path not matched above, RolesPath included, gets the roles worker.
    return {std::make_unique<GetUserRolesWorker>(),
            QMetaMethod::fromSignal(&GetUserRolesWorker::AllUserRolesReady)};
}

// Flattens a user into one string per field, so a failed comparison shows which field differs. The
// full record in detailReader gives six field lines, then "site 6 Eastgate", "  role 3
// Technician", "  role 1 Admin" and "site 4 Ridgeview".
QStringList fieldsOf(const stUSR_OBJECT& user)
{
    QStringList fields{"UserID=" + user.UserID,     "FirstName=" + user.FirstName,
                       "Lastname=" + user.Lastname, "Email=" + user.Email,
                       "Title=" + user.Title,       "ContactNumber=" + user.ContactNumber};
    for (const stUSR_ORGANISATION& site : user.Organisations) {
        fields << QStringLiteral("site %1 %2").arg(site.OrganisationID).arg(site.Organisation);
        // Roles are indented two spaces under their site; a site with no roles adds only its own
        // line.
        for (const stUSR_ROLE& role : site.Roles)
            fields << QStringLiteral("  role %1 %2").arg(role.RoleID).arg(role.Name);
    }
    return fields;
}

} // namespace

// Each slot ending in _data supplies rows to the slot of the same name, and QTest runs that slot
// once per row.
class TestUserRequests : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase after the settings reload and destroyed in cleanupTestCase before
    // the environment is restored.
    std::unique_ptr<StandInFixture> standIn;

private slots:
    void initTestCase()
    {
        // Set before ApiSettings::reload so the reloaded settings, and with them the default
        // UserEmail of the request objects, use this address; EmptyEditBody and the default reset
        // body depend on it.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanupTestCase()
    {
        // Undoes setup in reverse order: the fixture goes first, then the variable is removed and
        // the settings reloaded so the test address does not outlive the suite.
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // Clearing before each test means requestsTo returns only requests made by the current test.
    void init() { (*standIn)->clearRequests(); }
    // Fails any test after which an override cursor is still set, whatever reply the worker got.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void alterBodiesByteForByte_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("create: no UserID, names never sent, roles in order")
            << false << true << "New User" << QByteArray(CreateBody);
        QTest::newRow("edit of an empty record: UserID even when empty, empty site array, error address")
            << true << false << "" << QByteArray(EmptyEditBody);
    }
    void alterBodiesByteForByte()
    {
        QFETCH(bool, isEdit);
        QFETCH(bool, filled);
        QFETCH(QString, reason);
        AlterUserObject request(nullptr, isEdit);
        if (filled) {
            request.setUserEmail(QStringLiteral("ann@example.invalid"));
            request.setUser(anele());
        }
        // setReason is skipped only when the record is unfilled and the reason is empty, so the
        // edit row also checks the default Reason.
        if (!reason.isEmpty() || filled)
            request.setReason(reason);
        QTEST(request.toJson().toUtf8(), "expected");
    }

    void siteWithoutRolesSendsEmptyRoles()
    {
        stUSR_OBJECT user = anele();
        // Site 9 keeps a name but has no roles; the name must not be sent and the roles must come
        // out as an empty array.
        user.Organisations = {{9, QStringLiteral("Harbour"), {}}};
        AlterUserObject request(nullptr, true);
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
        request.setUser(user);
        request.setReason(QStringLiteral("Moved"));
        QCOMPARE(request.toJson().toUtf8(), QByteArray(SiteWithoutRolesBody));
    }

    void otherBodiesByteForByte()
    {
        ResetUserPasswordObject reset;
        // A fresh reset object writes an empty Reason and UserID, with the error address as
        // UserEmail.
        QCOMPARE(reset.toJson(),
                 QStringLiteral("{\n    \"Reason\": \"\",\n    \"UserEmail\": \"errors@example.invalid\",\n"
                                "    \"UserID\": \"\"\n}\n"));
        reset.setUserEmail(QStringLiteral("ann@example.invalid"));
        reset.setUserID(QStringLiteral("5a0c-77"));
        reset.setReason(QStringLiteral("Forgot it"));
        QCOMPARE(
            reset.toJson(),
            QStringLiteral("{\n    \"Reason\": \"Forgot it\",\n    \"UserEmail\": \"ann@example.invalid\",\n"
                           "    \"UserID\": \"5a0c-77\"\n}\n"));

        GetUserDetailObject detail;
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"UserID\": \"\"\n}\n"));
        // Digits only, still a JSON string.
        detail.setUserID(QStringLiteral("1234"));
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"UserID\": \"1234\"\n}\n"));

        // The notifications object uses the same layout as the detail body: a single UserID
        // written as a string.
        GetUserNotificationsObject bands;
        bands.setUserID(QStringLiteral("42"));
        QCOMPARE(bands.toJson(), QStringLiteral("{\n    \"UserID\": \"42\"\n}\n"));
    }

    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("create") << CreatePath << QByteArray("POST");
        QTest::newRow("edit") << EditPath << QByteArray("POST");
        QTest::newRow("detail") << DetailPath << QByteArray("POST");
        QTest::newRow("reset") << ResetPath << QByteArray("POST");
        QTest::newRow("roles") << RolesPath << QByteArray("GET");
    }
    void wireFormat()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, method);
        Subject subject = subjectFor(path);
        QSignalSpy results(subject.worker.get(), subject.result);
        QSignalSpy errors(subject.worker.get(), &ManagementAPIWorker::WorkerError);
        // The same body goes to every worker; the non-ASCII name checks that it is sent as UTF-8.
        const QString body = QStringLiteral("{\n    \"UserID\": \"Zoë\"\n}\n");
        QVERIFY(
            standIn->sendAndSettle(*subject.worker, path, R"({"Status":true,"Message":"","Info":{}})", body));
        // constLast picks the request made by sendAndSettle, since init cleared earlier ones.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, method);
        // A GET carries no body even though one was handed to sendAndSettle.
        QCOMPARE(request.body, method == "GET" ? QByteArray() : body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        // Requests carry the fixture's ApiKey header and no JWT header.
        QVERIFY(!request.hasHeader("JWT"));
        // The reply with Status true and an empty Info must give exactly one result signal and no
        // WorkerError.
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);
    }

    void alterResults_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // Messages for codes 2 to 10, the same for create and edit; code n maps to shared.at(n -
        // 2), so code 4 gives "Enter a valid email address.".
        const QStringList shared{
            "Not all required fields were recevied by the ManagementAPI..",
            "No special characters are allowed.",
            "Enter a valid email address.",
            "Enter the phone number in format the format starting with 0xx.",
            "Organisation(s) does not exist.",
            "User role(s) does not exist.",
            "The user allready exist.",
            "The user does not exist.",
            "Nothing to be updated.",
        };
        // Codes 0 and 1 use wording that depends on the mode, "created" or "updated".
        QTest::newRow("create 0") << false << resultReply(0) << true << true << "User created successfully.";
        QTest::newRow("create 1") << false << resultReply(1) << true << false
                                  << "Something went wrong creating the user.";
        QTest::newRow("edit 0") << true << resultReply(0) << true << true << "User updated successfully.";
        QTest::newRow("edit 1") << true << resultReply(1) << true << false
                                << "Something went wrong updating the user.";
        // Adds rows named like "create 7" and "edit 7", each expecting ok false and the shared
        // message for that code.
        for (int value = 2; value <= 10; ++value) {
            for (const bool isEdit : {false, true})
                QTest::addRow("%s %d", isEdit ? "edit" : "create", value)
                    << isEdit << resultReply(value) << true << false << shared.at(value - 2);
        }
        // A missing Info.Status, or a missing Info, is read as code 0, so the reply counts as
        // success.
        QTest::newRow("no Info Status reads as 0") << false << QByteArray(R"({"Status":true,"Info":{}})")
                                                   << true << true << "User created successfully.";
        QTest::newRow("no Info reads as 0")
            << true << QByteArray(R"({"Status":true})") << true << true << "User updated successfully.";
        // Codes outside 0 to 10 emit no UserAltered at all.
        QTest::newRow("code 11: nothing") << false << resultReply(11) << false << false << "";
        QTest::newRow("code -1: nothing") << true << resultReply(-1) << false << false << "";
        // Only a boolean true Status passes; the number 1 and false both fail with the reply's
        // Message, whatever Info.Status says.
        QTest::newRow("status 1 fails with the message")
            << false << QByteArray(R"({"Status":1,"Message":"Odd","Info":{"Status":0}})") << true << false
            << "Odd";
        QTest::newRow("status false")
            << true << QByteArray(R"({"Status":false,"Message":"Refused","Info":{"Status":0}})") << true
            << false << "Refused";
    }
    void alterResults()
    {
        QFETCH(bool, isEdit);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        AlterUserWorker worker(nullptr, isEdit);
        QSignalSpy results(&worker, &AlterUserWorker::UserAltered);
        QVERIFY(standIn->sendAndSettle(worker, isEdit ? EditPath : CreatePath, reply));
        // When the signal is emitted, its first argument is the ok flag and its second the text
        // shown to the user.
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    void resetResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // The reset worker maps only codes 0 to 3; code 4 emits nothing, and "Info": null is read
        // as code 0.
        QTest::newRow("0") << resultReply(0) << true << true << "Users password reset successfully.";
        QTest::newRow("1") << resultReply(1) << true << false
                           << "Something went wrong resetting users password.";
        // Unlike the alter worker's text for code 2, this one ends in a single full stop.
        QTest::newRow("2, one full stop") << resultReply(2) << true << false
                                          << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << resultReply(3) << true << false << "The user does not exist.";
        QTest::newRow("4: nothing") << resultReply(4) << false << false << "";
        QTest::newRow("no Info Status reads as 0") << QByteArray(R"({"Status":true,"Info":null})") << true
                                                   << true << "Users password reset successfully.";
        QTest::newRow("status 1 fails")
            << QByteArray(R"({"Status":1,"Message":"Odd","Info":{"Status":0}})") << true << false << "Odd";
    }
    void resetResults()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        ResetUserPasswordWorker worker;
        QSignalSpy results(&worker, &ResetUserPasswordWorker::PasswordReset);
        QVERIFY(standIn->sendAndSettle(worker, ResetPath, reply));
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    void detailReader_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("msg");
        // The six field lines fieldsOf gives for a user with no sites, shared by every row whose
        // record should come back empty.
        const QStringList empty{"UserID=", "FirstName=", "Lastname=", "Email=", "Title=", "ContactNumber="};
        QTest::newRow("full record")
            << QByteArray(R"({"Status":true,"Message":"Success","Info":{"UserDetails":{"UserID":"5a0c-77",
                "FirstName":"Anele","Lastname":"Zulu","Email":"anele.zulu@example.invalid","Title":"Ms",
                "ContactNumber":"0824416746","Organisations":[{"OrganisationID":6,"Organisation":"Eastgate",
                "Roles":[{"RoleID":3,"Name":"Technician"},{"RoleID":1,"Name":"Admin"}]},
                {"OrganisationID":4,"Organisation":"Ridgeview","Roles":[]}]}}})")
            << true << QStringList{"UserID=5a0c-77",  "FirstName=Anele",
                                   "Lastname=Zulu",   "Email=anele.zulu@example.invalid",
                                   "Title=Ms",        "ContactNumber=0824416746",
                                   "site 6 Eastgate", "  role 3 Technician",
                                   "  role 1 Admin",  "site 4 Ridgeview"}
            << "Success";
        // A reply without UserDetails is still a success, with an empty record and the server's
        // Message.
        QTest::newRow("UserDetails missing: empty record, still success")
            << QByteArray(R"({"Status":true,"Message":"Success","Info":{}})") << true << empty << "Success";
        // Type mismatches never fail the read. Text fields that are not strings read as empty, and
        // IDs that are not suitable integers, such as "6", 2.5 and 4294967297, read as 0. The
        // non-object role "x" still yields a role, and a site without Roles yields none.
        QTest::newRow("wrong types read as empty or 0")
            << QByteArray(R"({"Status":true,"Info":{"UserDetails":{"UserID":42,"FirstName":1,"Lastname":null,
                "Email":[],"Title":{},"ContactNumber":824416746,"Organisations":[{"OrganisationID":"6",
                "Organisation":6,"Roles":[{"RoleID":2.5,"Name":3},"x"]},{"OrganisationID":4294967297}]}}})")
            << true << empty + QStringList{"site 0 ", "  role 0 ", "  role 0 ", "site 0 "} << "Success";
        // When Status is not true, the record comes back empty even though the reply carries a
        // UserDetails object.
        QTest::newRow("status false: empty record and the message")
            << QByteArray(R"({"Status":false,"Message":"The user does not exist.","Info":{"UserDetails":
                {"UserID":"x"}}})")
            << false << empty << "The user does not exist.";
        QTest::newRow("status 1 is a failure")
            << QByteArray(R"({"Status":1,"Message":"Odd","Info":{"UserDetails":{"UserID":"x"}}})") << false
            << empty << "Odd";
    }
    void detailReader()
    {
        QFETCH(QByteArray, reply);
        GetUserDetailWorker worker;
        QSignalSpy results(&worker, &GetUserDetailWorker::UserDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, DetailPath, reply));
        // For every reply in these rows the detail worker emits once, with ok, the record and the
        // message.
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(fieldsOf(results.first().at(1).value<stUSR_OBJECT>()), "fields");
        QTEST(results.first().at(2).toString(), "msg");
    }
};

// QTEST_MAIN creates the application object and runs every private slot of TestUserRequests, with
// init and cleanup around each test.
QTEST_MAIN(TestUserRequests)
#include "tst_userrequests.moc"
