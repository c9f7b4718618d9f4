/*
 * Runs the user workers against a fresh StandInFixture for each test and checks the exact result
 * texts they report. A small set of helpers drives the calls: alter sends a create or edit body,
 * detail reads a user back, and signsIn posts credentials straight to the authentication endpoint
 * to see whether a password took effect. Each helper waits up to ten seconds for its worker's
 * signal and reads only the first emission. Because init builds a new fixture and cleanup destroys
 * it, changes made by one test or data row never reach the next.
 */
#include "StandInFixture.h"

#include "api/Endpoints.h"
#include "api/HttpWorker.h"
#include "api/objects/notifications/EditUsersInNotificationObject.h"
#include "api/objects/users/AlterUserObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/objects/users/ResetUserPasswordObject.h"
#include "api/workers/notifications/EditUsersInNotificationWorker.h"
#include "api/workers/users/AlterUserWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/ResetUserPasswordWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Id of the seeded operator; tests use it as an edit target, the user whose password is reset and
// the user added to a notification band.
const QString OperatorID = QStringLiteral("3efebb0b-bb64-5f82-bed3-120396b626d4");
// Password a successful reset is expected to leave; the reset test signs in with it.
const QString DemoResetPassword = QStringLiteral("604172");

// A new user that is valid in every field, so each alterCodes row differs from a passing create by
// one change. It holds one site, 6, with role 3, and the names are left empty;
// createdUserHasAnIdAndItsNames expects those ids to come back as "Eastgate Substation" and
// "Technician".
stUSR_OBJECT thandi()
{
    stUSR_OBJECT user;
    user.FirstName = QStringLiteral("Thandi");
    user.Lastname = QStringLiteral("Nkosi");
    user.Email = QStringLiteral("thandi.nkosi@example.invalid");
    user.Title = QStringLiteral("Ms");
    user.ContactNumber = QStringLiteral("0821234567");
    // Each entry is {site id, site name, roles}, and each role is {role id, role name}.
    user.Organisations = {{6, QString(), {{3, QString()}}}};
    return user;
}

// The operator as the seed holds it.
stUSR_OBJECT seededOperator()
{
    // Row "10: nothing changed" sends exactly these values as an edit, so any field here that
    // differs from the fixture's data turns that row into an update.
    stUSR_OBJECT user;
    user.UserID = OperatorID;
    user.FirstName = QStringLiteral("Pieter");
    user.Lastname = QStringLiteral("van der Merwe");
    user.Email = QStringLiteral("operator@dorvik.demo");
    user.Title = QStringLiteral("Mr");
    user.ContactNumber = QStringLiteral("0834413373");
    user.Organisations = {{6, QString(), {{2, QString()}}},
                          {11, QString(), {{3, QString()}, {4, QString()}}}};
    return user;
}

// Serialises a user into the request body the alter worker sends, as a create or an edit depending
// on isEdit; missingOrMistypedKeys_data parses this output and edits its "UserObject" and "Reason"
// keys.
QString bodyOf(const stUSR_OBJECT& user, bool isEdit)
{
    AlterUserObject request(nullptr, isEdit);
    request.setUserEmail(QStringLiteral("admin@dorvik.demo"));
    request.setUser(user);
    request.setReason(QStringLiteral("Test"));
    return request.toJson();
}

using Change = std::function<void(stUSR_OBJECT&)>;

} // namespace

// Each private slot is one test, and every test runs against the fixture that init creates for it.
class TestStandInUsers : public QObject
{
    Q_OBJECT
private:
    // Replaced in every init and released in every cleanup.
    std::unique_ptr<StandInFixture> standIn;

    // Returns the first (success, message) pair from UserAltered. On a timeout it returns {false,
    // "no result"}, which matches no expected text, so the comparison in the test fails.
    std::pair<bool, QString> alter(bool isEdit, const QString& body)
    {
        AlterUserWorker worker(nullptr, isEdit);
        QSignalSpy results(&worker, &AlterUserWorker::UserAltered);
        worker.SetRequestData(body);
        worker.SendRequest();
        if (!results.wait(10000))
            return {false, QStringLiteral("no result")};
        return {results.first().at(0).toBool(), results.first().at(1).toString()};
    }

    // The signal carries success, the user and a message in that order. The message is stored
    // before success is checked, so a caller still gets the refusal text when the result is
    // nullopt; a timeout also gives nullopt and leaves message untouched.
    std::optional<stUSR_OBJECT> detail(const QString& userID, QString* message = nullptr)
    {
        GetUserDetailWorker worker;
        QSignalSpy results(&worker, &GetUserDetailWorker::UserDetailsReady);
        GetUserDetailObject request;
        request.setUserID(userID);
        worker.SetRequestData(request.toJson());
        worker.SendRequest();
        if (!results.wait(10000))
            return std::nullopt;
        if (message)
            *message = results.first().at(2).toString();
        if (!results.first().at(0).toBool())
            return std::nullopt;
        return results.first().at(1).value<stUSR_OBJECT>();
    }

    // Bypasses the workers and sends credentials straight to /UserAuthenticate with the test API
    // key. It counts as signed in only when HttpReply arrives, while HttpUnauthenticated or a
    // timeout counts as refused.
    bool signsIn(const QString& email, const QString& password)
    {
        stHTTP_REQUEST request;
        request.location = Endpoints::url(QStringLiteral("/UserAuthenticate"));
        request.method = 1;
        request.timeout = 5000;
        request.data = QJsonDocument(QJsonObject{{"Email", email}, {"Password", password}}).toJson();
        request.apikeyid = Endpoints::ApiKeyHeader;
        request.apikey = StandInFixture::TestApiKey;
        HttpWorker http;
        QSignalSpy replies(&http, &HttpWorker::HttpReply);
        QSignalSpy refusals(&http, &HttpWorker::HttpUnauthenticated);
        http.HttpNetworkRequest(request);
        // Waits for whichever signal comes first, since a refusal never emits HttpReply.
        if (!QTest::qWaitFor([&] { return replies.count() + refusals.count() > 0; }, 10000))
            return false;
        return replies.count() == 1;
    }

private slots:
    // A fresh fixture for each test, so created users, reset passwords and band changes from one
    // test or data row are gone in the next.
    void init() { standIn = std::make_unique<StandInFixture>(); }
    void cleanup()
    {
        standIn.reset();
        // Retries until the application has no override cursor, so the test fails if one is still
        // set once the fixture is gone.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Each row names the rule it breaks, applies one change to the new user, and gives the exact
    // message expected back.
    void alterCodes_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("text");
        const Change none = [](stUSR_OBJECT&) {};
        QTest::newRow("create") << false << none << "User created successfully.";
        QTest::newRow("3: special characters in a name")
            << false << Change([](stUSR_OBJECT& u) { u.Lastname = QStringLiteral("Nk<osi>"); })
            << "No special characters are allowed.";
        QTest::newRow("4: e-mail") << false
                                   << Change([](stUSR_OBJECT& u) { u.Email = QStringLiteral("thandi@x"); })
                                   << "Enter a valid email address.";
        // Nine digits instead of the ten that the valid number has.
        QTest::newRow("5: phone of nine digits")
            << false << Change([](stUSR_OBJECT& u) { u.ContactNumber = QStringLiteral("082123456"); })
            << "Enter the phone number in format the format starting with 0xx.";
        QTest::newRow("5: phone not starting with 0")
            << false << Change([](stUSR_OBJECT& u) { u.ContactNumber = QStringLiteral("8212345678"); })
            << "Enter the phone number in format the format starting with 0xx.";
        QTest::newRow("6: unknown site") << false << Change([](stUSR_OBJECT& u) {
            u.Organisations.append({999, QString(), {{1, QString()}}});
        }) << "Organisation(s) does not exist.";
        QTest::newRow("7: unknown role") << false << Change([](stUSR_OBJECT& u) {
            u.Organisations[0].Roles.append({99, QString()});
        }) << "User role(s) does not exist.";
        // Differs from the seeded operator's address only in letter case, and must still count as
        // a duplicate.
        QTest::newRow("8: e-mail of another user, any case")
            << false << Change([](stUSR_OBJECT& u) { u.Email = QStringLiteral("Operator@Dorvik.demo"); })
            << "The user allready exist.";
        QTest::newRow("9: unknown id")
            << true << Change([](stUSR_OBJECT& u) { u.UserID = QStringLiteral("no-such-user"); })
            << "The user does not exist.";
        // Replaces the whole user, so the edit sends the operator's stored values unchanged.
        QTest::newRow("10: nothing changed")
            << true << Change([](stUSR_OBJECT& u) { u = seededOperator(); }) << "Nothing to be updated.";
        // Only the title changes, so the operator's own address must not be refused as belonging
        // to another user.
        QTest::newRow("edit keeps its own e-mail") << true << Change([](stUSR_OBJECT& u) {
            u = seededOperator();
            u.Title = QStringLiteral("Dr");
        }) << "User updated successfully.";
    }
    // QTEST compares the returned text with the row's "text" column.
    void alterCodes()
    {
        QFETCH(bool, isEdit);
        QFETCH(Change, change);
        stUSR_OBJECT user = thandi();
        change(user);
        const auto [ok, text] = alter(isEdit, bodyOf(user, isEdit));
        QTEST(text, "text");
        // Success is expected exactly when the message ends in "successfully.", so the flag and
        // the text must agree on every row.
        QCOMPARE(ok, text.endsWith(QStringLiteral("successfully.")));
    }

    // Each row starts from a body that creates the user without error and breaks it in one way.
    // The site id sent as the string "6" tests a wrong type, and "[]" is valid JSON but not an
    // object.
    void missingOrMistypedKeys_data()
    {
        QTest::addColumn<QString>("body");
        QJsonObject good = QJsonDocument::fromJson(bodyOf(thandi(), false).toUtf8()).object();
        auto without = [&](const QString& key) {
            QJsonObject body = good;
            QJsonObject user = body.value("UserObject").toObject();
            user.remove(key);
            body.insert("UserObject", user);
            return QString::fromUtf8(QJsonDocument(body).toJson());
        };
        QJsonObject textSite = good;
        QJsonObject user = textSite.value("UserObject").toObject();
        // Replaces the organisations with a single entry whose id is text and whose role list is
        // empty.
        user.insert("Organisations",
                    QJsonArray{QJsonObject{{"OrganisationID", "6"}, {"Roles", QJsonArray{}}}});
        textSite.insert("UserObject", user);
        QJsonObject noReason = good;
        noReason.remove("Reason");
        QTest::newRow("no Lastname") << without("Lastname");
        QTest::newRow("no Organisations") << without("Organisations");
        QTest::newRow("site id as text") << QString::fromUtf8(QJsonDocument(textSite).toJson());
        QTest::newRow("no Reason") << QString::fromUtf8(QJsonDocument(noReason).toJson());
        QTest::newRow("not an object") << QStringLiteral("[]");
    }
    void missingOrMistypedKeys()
    {
        QFETCH(QString, body);
        QCOMPARE(alter(false, body),
                 std::make_pair(
                     false, QStringLiteral("Not all required fields were recevied by the ManagementAPI..")));
    }

    // The create result carries only a message, so the new id is looked up in the fixture's
    // "users" data by e-mail; if several entries matched, the last one would win.
    void createdUserHasAnIdAndItsNames()
    {
        QCOMPARE(alter(false, bodyOf(thandi(), false)).first, true);
        QString id;
        for (const QJsonValue& entry : (*standIn)->data().value("users").toArray()) {
            if (entry.toObject().value("Email").toString() == thandi().Email)
                id = entry.toObject().value("UserID").toString();
        }
        QVERIFY(!id.isEmpty());
        const std::optional<stUSR_OBJECT> created = detail(id);
        QVERIFY(created);
        QCOMPARE(created->UserID, id);
        // The user was created with ids only, so these checks show that the detail read fills in
        // the site and role names.
        QCOMPARE(created->Organisations.size(), 1);
        QCOMPARE(created->Organisations.first().Organisation, QStringLiteral("Eastgate Substation"));
        QCOMPARE(created->Organisations.first().Roles.first().Name, QStringLiteral("Technician"));
    }

    void unknownDetail()
    {
        QString message;
        QVERIFY(!detail(QStringLiteral("no-such-user"), &message));
        QCOMPARE(message, QStringLiteral("The user does not exist."));
    }

    // A row with an empty id tests a missing field, and an id the fixture lacks tests an unknown
    // user.
    void reset_data()
    {
        QTest::addColumn<QString>("userID");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << OperatorID << "Users password reset successfully.";
        QTest::newRow("2: no id") << QString()
                                  << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3: unknown user") << "no-such-user"
                                         << "The user does not exist.";
    }
    // Runs once per row on a fresh fixture, so a refused reset leaves the operator's original
    // password in place.
    void reset()
    {
        QFETCH(QString, userID);
        ResetUserPasswordWorker worker;
        QSignalSpy results(&worker, &ResetUserPasswordWorker::PasswordReset);
        ResetUserPasswordObject request;
        request.setUserID(userID);
        request.setReason(QStringLiteral("Forgot"));
        worker.SetRequestData(request.toJson());
        worker.SendRequest();
        QVERIFY(results.wait(10000));
        QTEST(results.first().at(1).toString(), "text");
        // Only a reset that succeeded changes the password.
        const bool done = results.first().at(0).toBool();
        // The reset password works only after a reset that reported success, and the original one
        // only after a refused reset.
        QCOMPARE(signsIn(QStringLiteral("operator@dorvik.demo"), DemoResetPassword), done);
        QCOMPARE(signsIn(QStringLiteral("operator@dorvik.demo"), QStringLiteral("KumbraDemo2")), !done);
    }

    // Band 116 has one member: removing it is refused until another user has been added.
    void addedUsersKeepABandFromBeingEmptied()
    {
        // Sends one add (adding true) or removal for band 116 and reports "sole member" when
        // SoleUserInNotification fires; otherwise it reports the first UsersAddorRemoved message.
        // The calls below depend on their order, because each one changes the band's membership
        // for the next.
        const auto edit = [](bool adding, const QString& userID) {
            EditUsersInNotificationWorker worker(nullptr, adding);
            QSignalSpy results(&worker, &EditUsersInNotificationWorker::UsersAddorRemoved);
            QSignalSpy sole(&worker, &EditUsersInNotificationWorker::SoleUserInNotification);
            EditUsersInNotificationObject request;
            request.setNotificationBandID(116);
            request.addUserID(userID);
            worker.SetRequestData(request.toJson());
            worker.SendRequest();
            if (!QTest::qWaitFor([&] { return results.count() + sole.count() > 0; }, 10000))
                return QStringLiteral("no result");
            return sole.count() ? QStringLiteral("sole member") : results.first().at(1).toString();
        };
        // Id of the band's one member before the test adds anyone.
        const QString member = QStringLiteral("9441c4de-e809-5cc7-8294-73dc01705dfd");
        QCOMPARE(edit(false, member), QStringLiteral("sole member"));
        QCOMPARE(edit(true, QStringLiteral("no-such-user")), QStringLiteral("The user does not exist."));
        // The exact text the worker reports after an add.
        QCOMPARE(edit(true, OperatorID), QStringLiteral("User(s) successfully added to user."));
        QCOMPARE(edit(false, member), QStringLiteral("User(s) successfully removed from user."));
    }
};

// Builds the application object the workers and the cursor check need, then runs every private
// slot as a test; the moc include is required because the Q_OBJECT class lives in this file.
QTEST_MAIN(TestStandInUsers)
#include "tst_standin_users.moc"
