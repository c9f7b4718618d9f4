#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/DeleteDeviceObject.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/notifications/EditUsersInNotificationObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/users/BulkUserObject.h"
#include "api/objects/users/DeleteUserObject.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/notifications/EditUsersInNotificationWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/users/BulkUserWorker.h"
#include "api/workers/users/DeleteUserWorker.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The user delete, the bulk site request and the band and report requests that the user pages send.

namespace {

// Endpoint paths; they choose the worker and signal, and also name the data rows.
const QString UserPath = QStringLiteral("/DeleteUser");
const QString BulkPath = QStringLiteral("/BulkUsers");
const QString BandPath = QStringLiteral("/DeleteNotification");
const QString ReportPath = QStringLiteral("/DeleteReport");
const QString RemovePath =
    QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification");
const QString AddPath = QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification");

// The worker for a path and the name of its result signal.
std::unique_ptr<ChangeWorker> workerFor(const QString& path)
{
    if (path == UserPath)
        return std::make_unique<DeleteUserWorker>();
    if (path == BulkPath)
        return std::make_unique<BulkUserWorker>();
    if (path == BandPath)
        return std::make_unique<DeleteNotificationWorker>();
    if (path == ReportPath)
        return std::make_unique<DeleteServiceGroupWorker>();
    // Every path other than the first four gets the notification membership worker. Its second
    // argument is true only for AddPath, so RemovePath gets false.
    return std::make_unique<EditUsersInNotificationWorker>(nullptr, path == AddPath);
}

QMetaMethod resultSignal(const QString& path)
{
    if (path == UserPath)
        return QMetaMethod::fromSignal(&DeleteUserWorker::UserDeleted);
    if (path == BulkPath)
        return QMetaMethod::fromSignal(&BulkUserWorker::UsersUpdated);
    if (path == BandPath)
        return QMetaMethod::fromSignal(&DeleteNotificationWorker::NotificationDeleted);
    if (path == ReportPath)
        return QMetaMethod::fromSignal(&DeleteServiceGroupWorker::ServiceGroupDeleted);
    // The add and remove paths share this one result signal.
    return QMetaMethod::fromSignal(&EditUsersInNotificationWorker::UsersAddorRemoved);
}

} // namespace

class TestDeleteRequests : public QObject
{
    Q_OBJECT
private:
    // Built once for the whole test case rather than once per test, so init clears its recorded
    // requests instead.
    std::unique_ptr<StandInFixture> standIn;

private slots:
    void initTestCase()
    {
        // Set and reloaded before the fixture and any request object exist; the body tests expect
        // this value as the default UserEmail.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    void init() { (*standIn)->clearRequests(); }
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // The expected texts follow QJsonDocument's indented form: keys in sorted order, four-space
    // indents and a closing newline.
    void bodiesByteForByte()
    {
        stUSR_BULK_OBJECT bulk;
        // UserIDs keep the order given, u-2 before u-1, rather than being sorted.
        bulk.UserIDs = {QStringLiteral("u-2"), QStringLiteral("u-1")};
        // Only the ids reach the body: organisation and role names are left out. An empty role
        // list still prints as an empty array.
        bulk.Organisations = {{6, QStringLiteral("Eastgate"), {{3, QStringLiteral("Technician")}}},
                              {4, QStringLiteral("Ridgeview"), {}}};
        BulkUserObject bulkRequest;
        bulkRequest.setUserEmail(QStringLiteral("ann@example.invalid"));
        bulkRequest.setBulkUsers(bulk);
        bulkRequest.setReason(QStringLiteral("No reason provided"));
        QCOMPARE(bulkRequest.toJson(), QStringLiteral(R"({
    "Reason": "No reason provided",
    "UserEmail": "ann@example.invalid",
    "UserObject": {
        "Organisations": [
            {
                "OrganisationID": 6,
                "Roles": [
                    {
                        "RoleID": 3
                    }
                ]
            },
            {
                "OrganisationID": 4,
                "Roles": [
                ]
            }
        ],
        "UserIDs": [
            "u-2",
            "u-1"
        ]
    }
}
)"));

        // Before any setter, the strings are empty and UserEmail comes from the environment value.
        DeleteUserObject user;
        QCOMPARE(user.toJson(),
                 QStringLiteral("{\n    \"Reason\": \"\",\n    \"UserEmail\": \"errors@example.invalid\",\n"
                                "    \"UserID\": \"\"\n}\n"));
        user.setUserEmail(QStringLiteral("ann@example.invalid"));
        user.setUserID(QStringLiteral("1234"));
        user.setReason(QStringLiteral("Left"));
        QCOMPARE(user.toJson(),
                 QStringLiteral("{\n    \"Reason\": \"Left\",\n    \"UserEmail\": \"ann@example.invalid\",\n"
                                "    \"UserID\": \"1234\"\n}\n"));

        // The band id defaults to 0.
        DeleteNotificationObject band;
        QCOMPARE(band.toJson(), QStringLiteral("{\n    \"NotificationBandID\": 0,\n    \"Reason\": \"\",\n"
                                               "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        band.setUserEmail(QStringLiteral("ann@example.invalid"));
        band.setNotificationBandID(116);
        band.setReason(QStringLiteral("Left"));
        QCOMPARE(band.toJson(),
                 QStringLiteral("{\n    \"NotificationBandID\": 116,\n    \"Reason\": \"Left\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));

        DeleteServiceGroupObject report;
        report.setUserEmail(QStringLiteral("ann@example.invalid"));
        report.setServiceGroupID(31);
        report.setReason(QStringLiteral("Left"));
        QCOMPARE(report.toJson(), QStringLiteral("{\n    \"Reason\": \"Left\",\n    \"ServiceGroupID\": 31,\n"
                                                 "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));

        DeleteDeviceObject device;
        QCOMPARE(device.toJson(), QStringLiteral("{\n    \"DeviceID\": \"\",\n    \"Reason\": \"\",\n"
                                                 "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        device.setUserEmail(QStringLiteral("ann@example.invalid"));
        device.setDeviceID(QStringLiteral("0004A30B001C7D21"));
        device.setReason(QStringLiteral("No reason provided"));
        QCOMPARE(device.toJson(), QStringLiteral("{\n    \"DeviceID\": \"0004A30B001C7D21\",\n"
                                                 "    \"Reason\": \"No reason provided\",\n"
                                                 "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
    }

    // Reason is left out of the body while it is empty, and appears in sorted key order once it is
    // set.
    void removeBodyLeavesAnEmptyReasonOut()
    {
        EditUsersInNotificationObject remove;
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"NotificationBandID\": 0,\n    \"UserEmail\": "
                                "\"errors@example.invalid\",\n    \"UserIDs\": [\n    ]\n}\n"));
        remove.setUserEmail(QStringLiteral("ann@example.invalid"));
        remove.setNotificationBandID(12);
        remove.addUserID(QStringLiteral("u-1"));
        remove.addUserID(QStringLiteral("u-2"));
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"NotificationBandID\": 12,\n    \"UserEmail\": "
                                "\"ann@example.invalid\",\n    \"UserIDs\": [\n        \"u-1\",\n"
                                "        \"u-2\"\n    ]\n}\n"));
        remove.setReason(QStringLiteral("Moved"));
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"NotificationBandID\": 12,\n    \"Reason\": \"Moved\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\",\n    \"UserIDs\": [\n"
                                "        \"u-1\",\n        \"u-2\"\n    ]\n}\n"));
    }

    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : {UserPath, BulkPath, BandPath, ReportPath, RemovePath, AddPath})
            QTest::newRow(qPrintable(path)) << path;
    }
    // Sends a fixed body with a non-ASCII character. The recorded request must be a POST whose
    // body equals that text's UTF-8 bytes, with the fixture's ApiKey and no JWT header. Code 0
    // must give exactly one result and no WorkerError.
    void wireFormat()
    {
        QFETCH(QString, path);
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        const QString body = QStringLiteral("{\n    \"UserID\": \"Zoë\"\n}\n");
        QVERIFY(standIn->sendAndSettle(*worker, path, resultReply(0), body));
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);
    }

    void resultTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // The shared text for code 2 on the delete-style paths.
        const QString missing = QStringLiteral("Not all required fields were recevied by the ManagementAPI.");
        // Indexed by result code 0 to 10; only code 0 reports success.
        const QStringList bulk{
            "Site(s) successfully added to user(s).",
            "Something went wrong adding the site(s) the user.",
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
        for (int value = 0; value <= 10; ++value)
            QTest::addRow("bulk %d", value)
                << BulkPath << resultReply(value) << true << (value == 0) << bulk.at(value);
        // Code 11 is past the table and emits nothing.
        QTest::newRow("bulk 11") << BulkPath << resultReply(11) << false << false << "";

        // Each path's texts for codes 0 to 3, indexed by code.
        const QList<std::pair<QString, QStringList>> deletes{
            {UserPath,
             {"User(s) deleted successfully.", "Something went wrong deleting the user.", missing,
              "The user does not exist."}},
            {BandPath,
             {"Notification(s) deleted successfully.", "Something went wrong deleting the notification.",
              missing, "The notification does not exist."}},
            {ReportPath,
             {"Report(s) deleted successfully.", "Something went wrong deleting the report.", missing,
              "The report does not exist."}},
            {RemovePath,
             {"User(s) successfully removed from user.",
              "Something went wrong removing the user from the notification.", missing,
              "The user does not exist."}},
            {AddPath,
             {"User(s) successfully added to user.",
              "Something went wrong adding the user to the notification.", missing,
              "The user does not exist."}},
        };
        for (const auto& [path, texts] : deletes) {
            for (int value = 0; value <= 3; ++value)
                QTest::addRow("%s %d", qPrintable(path), value)
                    << path << resultReply(value) << true << (value == 0) << texts.at(value);
            // With no Status inside Info, the reply reads as code 0 and gives the success text.
            QTest::addRow("%s no Info Status reads 0", qPrintable(path))
                << path << QByteArray(R"({"Status":true,"Info":{}})") << true << true << texts.at(0);
            // A top-level Status of false wins over Info: the result is emitted as not ok, with
            // the server's Message as its text.
            QTest::addRow("%s status false", qPrintable(path))
                << path << QByteArray(R"({"Status":false,"Message":"Refused","Info":{"Status":0}})") << true
                << false << "Refused";
            // Codes 6 and -1 emit no result on any of these paths.
            QTest::addRow("%s code 6: nothing", qPrintable(path))
                << path << resultReply(6) << false << false << "";
            QTest::addRow("%s code -1: nothing", qPrintable(path))
                << path << resultReply(-1) << false << false << "";
        }
        // For bands and reports, codes 4 and 5 also emit no result.
        for (const QString& path : {BandPath, ReportPath}) {
            QTest::addRow("%s code 4: nothing", qPrintable(path))
                << path << resultReply(4) << false << false << "";
            QTest::addRow("%s code 5: nothing", qPrintable(path))
                << path << resultReply(5) << false << false << "";
        }
        // The text is the record's description followed directly by the question, with no
        // separator.
        QTest::newRow("remove 5: description then the server's question")
            << RemovePath << resultRecordReply(5, 12, "Pump alarm") << true << false
            << "Pump alarmThe notification does not exist?";
    }
    // When a result is expected, exactly one signal fires, with the ok flag first and the text
    // second.
    void resultTexts()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        QVERIFY(standIn->sendAndSettle(*worker, path, reply));
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    // Codes 4 and 5 name the band or report; they give its id and the follow-up question, and no result.
    void followUpCodes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("question");
        // The question is the description, then "\n\r", then the server's question.
        QTest::newRow("user 4") << UserPath << 4
                                << "Pump alarm\n\rDo you also want to delete this notification?";
        QTest::newRow("user 5") << UserPath << 5 << "Pump alarm\n\rDo you also want to delete this report?";
        QTest::newRow("remove 4") << RemovePath << 4
                                  << "Pump alarm\n\rDo you also want to delete this notification?";
    }
    void followUpCodes()
    {
        QFETCH(QString, path);
        QFETCH(int, value);
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        // The notification follow-up signal belongs to a different class on each path, so the spy
        // is made from the one that matches the worker.
        QSignalSpy band(worker.get(), path == UserPath
                                          ? QMetaMethod::fromSignal(&DeleteUserWorker::SoleUserInNotification)
                                          : QMetaMethod::fromSignal(
                                                &EditUsersInNotificationWorker::SoleUserInNotification));
        // Only created for UserPath; on RemovePath it stays null.
        std::unique_ptr<QSignalSpy> report;
        if (path == UserPath)
            report = std::make_unique<QSignalSpy>(
                worker.get(), QMetaMethod::fromSignal(&DeleteUserWorker::SoleUserInService));
        // The reply carries record id 12 and the description used in the questions.
        QVERIFY(standIn->sendAndSettle(*worker, path, resultRecordReply(value, 12, "Pump alarm")));
        QCOMPARE(results.count(), 0);
        // Code 4 picks the notification spy and anything else picks the report spy. The data pairs
        // code 5 only with UserPath, so report is set whenever it is dereferenced.
        QSignalSpy& asked = value == 4 ? band : *report;
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).toInt(), 12);
        QTEST(asked.first().at(1).toString(), "question");
        // Exactly one of the two follow-up signals fires.
        if (report)
            QCOMPARE(band.count() + report->count(), 1);
    }
};

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TestDeleteRequests)
#include "tst_deleterequests.moc"
