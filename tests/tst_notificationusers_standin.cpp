#include "StandInFixture.h"

#include "api/objects/notifications/EditUsersInNotificationObject.h"
#include "api/workers/notifications/EditUsersInNotificationWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Adding users to a band and taking them out of it, against the stand-in's own handlers.

namespace {

// The worker is sent to one of these two paths, picked by the same adding flag it is constructed
// with.
const QString AddPath = QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification");
const QString RemovePath =
    QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification");

// Seed users by the first eight characters of their ids.
const QString Themba = QStringLiteral("972ea635-4371-5b2a-882a-817307b0b2b5");
const QString Lindiwe = QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9");
const QString Sibusiso = QStringLiteral("eaf80d59-6ad6-59ff-b4de-6c85ec21edda");
const QString Deon = QStringLiteral("9441c4de-e809-5cc7-8294-73dc01705dfd");

using Ladder = QList<QStringList>;

// The reason defaults to a non-empty text, so only the row that passes an empty QString tests a
// missing reason; users are handed to addUserID one by one in the order given.
QString usersBody(int band, const QStringList& users, const QString& reason = QStringLiteral("Rota change"))
{
    EditUsersInNotificationObject request;
    request.setUserEmail(QStringLiteral("admin@dorvik.demo"));
    request.setNotificationBandID(band);
    request.setReason(reason);
    for (const QString& user : users)
        request.addUserID(user);
    return request.toJson();
}

// The members of each severity of a band, top to bottom, each by the first eight characters of its id.
Ladder membersOf(StandInServer& server, int band)
{
    // Each entry whose band id matches adds one list per severity, in stored order; an unknown
    // band gives an empty Ladder, and a severity with no users gives an empty list, as in the
    // expected {{"54d055e3"}, {}} of the removal row.
    Ladder ladder;
    for (const QJsonValue& entry : server.data().value(QStringLiteral("notifications")).toArray()) {
        if (entry.toObject().value(QStringLiteral("NotificationBandID")).toInt() != band)
            continue;
        for (const QJsonValue& severity : entry.toObject().value(QStringLiteral("Severities")).toArray()) {
            QStringList members;
            for (const QJsonValue& member :
                 severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray())
                members.append(member.toObject().value(QStringLiteral("UserID")).toString().left(8));
            ladder.append(members);
        }
    }
    return ladder;
}

} // namespace

class TestNotificationUsersStandIn : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that cleanup can destroy the fixture before it checks the cursor.
    std::unique_ptr<StandInFixture> standIn;

private slots:
    // A fresh stand-in for every case: each one changes the seed's bands.
    void init() { standIn = std::make_unique<StandInFixture>(); }
    void cleanup()
    {
        standIn.reset();
        // Runs after the fixture is gone, so an override cursor that a case set and never restored
        // fails that case and not a later one.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void addAndRemove_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("band");
        QTest::addColumn<Ladder>("after");

        // The single text expected from every row whose body lacks a required field or has one of
        // the wrong JSON type.
        const QString missing =
            QStringLiteral("false: Not all required fields were recevied by the ManagementAPI.");
        // Band 101 before any change; failing rows compare against it to show that nothing was
        // written.
        const Ladder seeded101{{"972ea635", "54d055e3"}, {"0b351de2"}};

        // New users are appended after the existing members in the order sent, and a user already
        // in a severity is not added again: 0b351de2 stays once in the second severity, and
        // eaf80d59 follows it.
        QTest::newRow("add joins every severity, once, in the order sent")
            << true << usersBody(101, {Sibusiso, Lindiwe}) << "true: User(s) successfully added to user."
            << 101 << Ladder{{"972ea635", "54d055e3", "eaf80d59", "0b351de2"}, {"0b351de2", "eaf80d59"}};
        QTest::newRow("add the same user twice in one request")
            << true << usersBody(101, {Sibusiso, Sibusiso}) << "true: User(s) successfully added to user."
            << 101 << Ladder{{"972ea635", "54d055e3", "eaf80d59"}, {"0b351de2", "eaf80d59"}};
        QTest::newRow("add without a reason")
            << true << usersBody(116, {Themba}, QString()) << "true: User(s) successfully added to user."
            << 116 << Ladder{{"9441c4de", "972ea635"}};
        // One unknown id rejects the whole request, so band 101 stays as seeded even though the
        // other id is valid.
        QTest::newRow("add an unknown user: nobody is added")
            << true << usersBody(101, {Sibusiso, "no-such-user"}) << "false: The user does not exist." << 101
            << seeded101;
        // Band 101 is read back to show that a request aimed at another band left the existing
        // bands alone.
        QTest::newRow("add to an unknown band")
            << true << usersBody(9999, {Sibusiso}) << "false: The notification does not exist?" << 101
            << seeded101;
        QTest::newRow("add without users") << true << usersBody(101, {}) << missing << 101 << seeded101;
        QTest::newRow("add without a band id")
            << true << QStringLiteral(R"({"UserEmail":"a@b.c","UserIDs":["%1"]})").arg(Sibusiso) << missing
            << 101 << seeded101;
        // A band id sent as a JSON string is treated as missing and is not converted.
        QTest::newRow("add with the band id as text")
            << true
            << QStringLiteral(R"({"NotificationBandID":"101","UserEmail":"a@b.c","UserIDs":["%1"]})")
                   .arg(Sibusiso)
            << missing << 101 << seeded101;
        QTest::newRow("add without the user list")
            << true << QStringLiteral(R"({"NotificationBandID":101,"UserEmail":"a@b.c"})") << missing << 101
            << seeded101;
        QTest::newRow("add without the e-mail")
            << true << QStringLiteral(R"({"NotificationBandID":101,"UserIDs":["%1"]})").arg(Sibusiso)
            << missing << 101 << seeded101;

        // Both users leave every severity: the first keeps only 54d055e3, the second becomes
        // empty, and the band itself remains.
        QTest::newRow("remove from every severity")
            << false << usersBody(101, {Lindiwe, Themba}) << "true: User(s) successfully removed from user."
            << 101 << Ladder{{"54d055e3"}, {}};
        // This case emits SoleUserInNotification instead of a result, with the band id and a text
        // that names the band and asks a question; the membership stays as it was.
        QTest::newRow("remove the last user: the band is named, nothing changes")
            << false << usersBody(116, {Deon})
            << "sole 116: Office park generator fuel low\n\rDo you also want to delete this notification?"
            << 116 << Ladder{{"9441c4de"}};
        QTest::newRow("remove from an unknown band")
            << false << usersBody(9999, {Deon}) << "false: The notification does not exist?" << 116
            << Ladder{{"9441c4de"}};
    }
    void addAndRemove()
    {
        QFETCH(bool, adding);
        QFETCH(QString, body);
        QFETCH(int, band);
        // true adds and false removes.
        EditUsersInNotificationWorker worker(nullptr, adding);
        QSignalSpy results(&worker, &EditUsersInNotificationWorker::UsersAddorRemoved);
        QSignalSpy sole(&worker, &EditUsersInNotificationWorker::SoleUserInNotification);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(worker, adding ? AddPath : RemovePath, QByteArray(), body));

        QCOMPARE(errors.count(), 0);
        // Exactly one of the two outcome signals must fire; a case that emits both or neither
        // fails here before the outcome is built.
        QCOMPARE(results.count() + sole.count(), 1);
        // Folds either signal into one string so a single column covers both, e.g.
        // UsersAddorRemoved(true, text) gives "true: text" and SoleUserInNotification(116, text)
        // gives "sole 116: text".
        const QString outcome =
            results.count() ? QStringLiteral("%1: %2").arg(results.first().at(0).toBool() ? "true" : "false",
                                                           results.first().at(1).toString())
                            : QStringLiteral("sole %1: %2")
                                  .arg(sole.first().at(0).toInt())
                                  .arg(sole.first().at(1).toString());
        QTEST(outcome, "outcome");
        // Reads the band named by the row, not the one in the body, so rows for an unknown band
        // still check a real one.
        QTEST(membersOf(standIn->server(), band), "after");
    }
};

QTEST_MAIN(TestNotificationUsersStandIn)
#include "tst_notificationusers_standin.moc"
