#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/sites/AlterOrganisationObject.h"
#include "api/objects/sites/DeleteOrganisationObject.h"
#include "api/objects/sites/DeviceDataExportObject.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/objects/sites/GetOrganisationNotificationLogObject.h"
#include "api/objects/sites/NotificationSetupReportObject.h"
#include "api/workers/sites/AlterOrganisationWorker.h"
#include "api/workers/sites/DeleteOrganisationWorker.h"
#include "api/workers/sites/DeviceDataExportWorker.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "api/workers/sites/GetOrganisationNotificationLogWorker.h"
#include "api/workers/sites/NotificationSetupReportWorker.h"

#include <QDate>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Rows = QList<QList<QString>>;

namespace {

const QString CreatePath = QStringLiteral("/CreateOrganisation");
const QString EditPath = QStringLiteral("/EditOrganisation");
const QString DetailPath = QStringLiteral("/GetOrganisationDetail");
const QString DeletePath = QStringLiteral("/DeleteOrganisation");
// Kept exactly as written, because the test row calls it the path as the server spells it; the
// recorded request is looked up by this exact text.
const QString LogPath = QStringLiteral("/GetOrgansiationNotificationLog");
const QString ExportPath = QStringLiteral("/ReportingController/DeviceDataExport");
const QString SetupReportPath = QStringLiteral("/ReportingController/NotificationSetupReport");

// A fully filled site whose values reappear verbatim in SiteBody and EditBody, so a change here
// must be made in those expected bodies too.
stORG_OBJECT northDepot()
{
    stORG_OBJECT site;
    site.ParentID = 12;
    site.Name = QStringLiteral("North Depot");
    site.ClientNumber = QStringLiteral("QLNVR-01234");
    site.Website = QStringLiteral("www.north.example");
    site.VATNumber = QStringLiteral("4123456789");
    site.Email = QStringLiteral("depot@north.example");
    site.ContactNumber = QStringLiteral("0211234567");
    site.Country = QStringLiteral("South Africa");
    site.Province = QStringLiteral("Western Cape");
    site.City = QStringLiteral("Cape Town");
    site.PostalCode = QStringLiteral("8001");
    site.StreetName = QStringLiteral("Long Street");
    site.StreetNumber = QStringLiteral("14");
    site.BuildingNumber = QStringLiteral("B2");
    // Qt::TextDate gives text such as "Sat Mar 1 2025", and that is the exact string the expected
    // bodies carry under ContractDetails.
    site.StartDate = QDate(2025, 3, 1).toString(Qt::TextDate);
    site.EndDate = QDate(2026, 2, 28).toString(Qt::TextDate);
    // Timezone is text here and appears as the JSON string "2" in the bodies, not as a number.
    site.Timezone = QStringLiteral("2");
    return site;
}

// The automatic parent of a new site: the site's values under "<name> Parent", top level.
stORG_OBJECT northDepotParent()
{
    stORG_OBJECT parent = northDepot();
    parent.Name = QStringLiteral("North Depot Parent");
    parent.IsParent = true;
    parent.IsTopLevelParent = true;
    parent.ParentID = 0;
    // Website and BuildingNumber are emptied because empty texts are left out of the body, which
    // is why ParentBody has neither key.
    parent.Website.clear();
    parent.BuildingNumber.clear();
    return parent;
}

// Flattens a record into "key=value" strings so that QTEST can compare a whole record at once, and
// a mismatch shows the field that differs.
QStringList fieldsOf(const stORG_OBJECT& o)
{
    return {QStringLiteral("IsParent=%1").arg(o.IsParent),
            QStringLiteral("IsTopLevelParent=%1").arg(o.IsTopLevelParent),
            QStringLiteral("ParentID=%1").arg(o.ParentID),
            "Name=" + o.Name,
            "ClientNumber=" + o.ClientNumber,
            "Website=" + o.Website,
            "VATNumber=" + o.VATNumber,
            "Email=" + o.Email,
            "ContactNumber=" + o.ContactNumber,
            "Country=" + o.Country,
            "Province=" + o.Province,
            "City=" + o.City,
            "PostalCode=" + o.PostalCode,
            "StreetName=" + o.StreetName,
            "StreetNumber=" + o.StreetNumber,
            "BuildingNumber=" + o.BuildingNumber,
            "StartDate=" + o.StartDate,
            "EndDate=" + o.EndDate,
            "Timezone=" + o.Timezone};
}

// A worker of each path together with its one result signal.
struct Subject {
    // Owned by the Subject; held as the shared ManagementAPIWorker base so every path can go
    // through the same sendAndSettle call and WorkerError spy.
    std::unique_ptr<ManagementAPIWorker> worker;
    // A QMetaMethod rather than a member-function pointer, because QSignalSpy must watch a signal
    // chosen at run time and the signals differ in type from worker to worker.
    QMetaMethod result;
};

// Only the alter worker receives the token and the edit flag; every other worker is
// default-constructed. Any path that matches none of the tests falls through to the notification
// setup report worker.
Subject subjectFor(const QString& path, const QString& token)
{
    // Create and edit share one worker type, and the second argument is true only for EditPath, so
    // the same code sends both kinds of body.
    if (path == CreatePath || path == EditPath)
        return {std::make_unique<AlterOrganisationWorker>(nullptr, path == EditPath, token),
                QMetaMethod::fromSignal(&AlterOrganisationWorker::OrganisationAltered)};
    if (path == DetailPath)
        return {std::make_unique<GetOrganisationDetailWorker>(),
                QMetaMethod::fromSignal(&GetOrganisationDetailWorker::OrgainisationDetailsReady)};
    if (path == DeletePath)
        return {std::make_unique<DeleteOrganisationWorker>(),
                QMetaMethod::fromSignal(&DeleteOrganisationWorker::OrganisationDeleted)};
    if (path == LogPath)
        return {std::make_unique<GetOrganisationNotificationLogWorker>(),
                QMetaMethod::fromSignal(&GetOrganisationNotificationLogWorker::OrganisationNotifLogReady)};
    if (path == ExportPath)
        return {std::make_unique<DeviceDataExportWorker>(),
                QMetaMethod::fromSignal(&DeviceDataExportWorker::DeviceDataExported)};
    return {std::make_unique<NotificationSetupReportWorker>(),
            QMetaMethod::fromSignal(&NotificationSetupReportWorker::NotificationSetupReport)};
}

// Expected create body. Keys are sorted at every level, indentation is four spaces and a newline
// ends the text. OrganisationID is absent even though the test sets 42, because a create body
// never carries it.
const char* const SiteBody = R"({
    "OrganisationObject": {
        "Address": {
            "BuildingNumber": "B2",
            "City": "Cape Town",
            "Country": "South Africa",
            "PostalCode": "8001",
            "Province": "Western Cape",
            "StreetName": "Long Street",
            "StreetNumber": "14"
        },
        "ContractDetails": {
            "EndDate": "Sat Feb 28 2026",
            "StartDate": "Sat Mar 1 2025"
        },
        "Details": {
            "ClientNumber": "QLNVR-01234",
            "ContactNumber": "0211234567",
            "Email": "depot@north.example",
            "Name": "North Depot",
            "VATNumber": "4123456789",
            "Website": "www.north.example"
        },
        "IsParent": false,
        "IsTopLevelParent": false,
        "ParentID": 12,
        "Timezone": "2"
    },
    "Reason": "New Site",
    "UserEmail": "ann@example.invalid"
}
)";

// Expected body for the automatic parent: IsParent and IsTopLevelParent are true, ParentID is 0,
// and there are no Website or BuildingNumber keys because those texts are empty.
const char* const ParentBody = R"({
    "OrganisationObject": {
        "Address": {
            "City": "Cape Town",
            "Country": "South Africa",
            "PostalCode": "8001",
            "Province": "Western Cape",
            "StreetName": "Long Street",
            "StreetNumber": "14"
        },
        "ContractDetails": {
            "EndDate": "Sat Feb 28 2026",
            "StartDate": "Sat Mar 1 2025"
        },
        "Details": {
            "ClientNumber": "QLNVR-01234",
            "ContactNumber": "0211234567",
            "Email": "depot@north.example",
            "Name": "North Depot Parent",
            "VATNumber": "4123456789"
        },
        "IsParent": true,
        "IsTopLevelParent": true,
        "ParentID": 0,
        "Timezone": "2"
    },
    "Reason": "New Site",
    "UserEmail": "ann@example.invalid"
}
)";

// Expected edit body; OrganisationID comes first only because keys are sorted, and its presence is
// what tells an edit body from a create body.
const char* const EditBody = R"({
    "OrganisationID": 42,
    "OrganisationObject": {
        "Address": {
            "BuildingNumber": "B2",
            "City": "Cape Town",
            "Country": "South Africa",
            "PostalCode": "8001",
            "Province": "Western Cape",
            "StreetName": "Long Street",
            "StreetNumber": "14"
        },
        "ContractDetails": {
            "EndDate": "Sat Feb 28 2026",
            "StartDate": "Sat Mar 1 2025"
        },
        "Details": {
            "ClientNumber": "QLNVR-01234",
            "ContactNumber": "0211234567",
            "Email": "depot@north.example",
            "Name": "North Depot",
            "VATNumber": "4123456789",
            "Website": "www.north.example"
        },
        "IsParent": false,
        "IsTopLevelParent": false,
        "ParentID": 12,
        "Timezone": "2"
    },
    "Reason": "Moved office",
    "UserEmail": "ann@example.invalid"
}
)";

} // namespace

// Each private slot is a test case; a slot ending in _data supplies the rows for the slot of the
// same name.
class TestSiteRequests : public QObject
{
    Q_OBJECT
private:
    // One fixture serves every test; it is created after the error-address variable is set and
    // destroyed before that variable is removed.
    std::unique_ptr<StandInFixture> standIn;

    // Sends through the worker and waits until its reply (or failure) has been handled. A null reply
    // scripts nothing, for requests the stand-in refuses before any script is used.

private slots:
    // The variable must be in place before the fixture and any request object exist, because the
    // tests expect this address as the default UserEmail in alter and delete bodies.
    void initTestCase()
    {
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        standIn = std::make_unique<StandInFixture>();
    }
    // Order is the reverse of initTestCase: the fixture goes first, then the variable is removed
    // before ApiSettings::reload, so the reloaded settings are taken without the test address.
    void cleanupTestCase()
    {
        standIn.reset();
        qunsetenv("KUMBRA_ERROR_EMAIL");
        ApiSettings::reload();
    }
    // Clears the recorded requests so that requestsTo(path).constLast() can only return a request
    // sent by the current test.
    void init() { (*standIn)->clearRequests(); }
    // Fails any test that leaves an application override cursor set once its request has settled.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    // Three rows: a create with ID 42 that still leaves the ID out, the automatic parent with
    // optional keys dropped, and an edit that includes the ID and its own reason.
    void alterBodiesByteForByte_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<int>("organisationID");
        QTest::addColumn<bool>("automaticParent");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("create site under a parent")
            << false << 42 << false << "New Site" << QByteArray(SiteBody);
        QTest::newRow("create automatic parent, optional keys left out")
            << false << 0 << true << "New Site" << QByteArray(ParentBody);
        QTest::newRow("edit names the entity")
            << true << 42 << false << "Moved office" << QByteArray(EditBody);
    }

    // Sets every input explicitly, including the user email, so the output depends only on the row
    // and can be compared byte for byte with the constant.
    void alterBodiesByteForByte()
    {
        QFETCH(bool, isEdit);
        QFETCH(int, organisationID);
        QFETCH(bool, automaticParent);
        QFETCH(QString, reason);
        QFETCH(QByteArray, expected);
        AlterOrganisationObject request(nullptr, isEdit);
        request.setUserEmail(QStringLiteral("ann@example.invalid"));
        request.setOrganisation(automaticParent ? northDepotParent() : northDepot());
        request.setReason(reason);
        request.setOrganisationID(organisationID);
        // Compared as UTF-8 bytes, so key order, spacing and the trailing newline all count.
        QCOMPARE(request.toJson().toUtf8(), expected);
    }

    // Each has* column says whether a key should be present; the rows show that presence depends
    // on the edit flag and on whether a text is empty, never on its content.
    void alterBodyOptionalKeys_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("building");
        QTest::addColumn<bool>("hasID");
        QTest::addColumn<bool>("hasReason");
        QTest::addColumn<bool>("hasWebsite");
        QTest::addColumn<bool>("hasBuilding");
        // An edit whose ID was never set still writes OrganisationID: 0, so the key follows isEdit
        // and not the value.
        QTest::newRow("edit with id 0 keeps the id") << true << "x"
                                                     << "w"
                                                     << "b" << true << true << true << true;
        QTest::newRow("create never has an id") << false << "x"
                                                << "w"
                                                << "b" << false << true << true << true;
        // An empty reason is left out, even on an edit.
        QTest::newRow("empty reason left out") << true << ""
                                               << "w"
                                               << "b" << true << false << true << true;
        // Single spaces are not empty, so these keys are kept; only zero-length texts are dropped.
        QTest::newRow("blanks are kept") << false << " "
                                         << " "
                                         << " " << false << true << true << true;
        // Empty Website and BuildingNumber remove those keys from Details and Address, while the
        // rest of the body stays as it is.
        QTest::newRow("empty texts left out") << false << "x"
                                              << ""
                                              << "" << false << true << false << false;
    }

    // Neither setUserEmail nor setOrganisationID is called, so the body also shows the defaults:
    // ID 0 on edits and the environment's error address as UserEmail.
    void alterBodyOptionalKeys()
    {
        QFETCH(bool, isEdit);
        QFETCH(QString, reason);
        QFETCH(QString, website);
        QFETCH(QString, building);
        stORG_OBJECT site = northDepot();
        site.Website = website;
        site.BuildingNumber = building;
        AlterOrganisationObject request(nullptr, isEdit);
        request.setOrganisation(site);
        request.setReason(reason);
        // The body is parsed back into JSON, so these rows test only whether keys are present and
        // ignore formatting.
        const QJsonObject body = QJsonDocument::fromJson(request.toJson().toUtf8()).object();
        const QJsonObject organisation = body.value("OrganisationObject").toObject();
        QTEST(body.contains("OrganisationID"), "hasID");
        // Only edits have the key, so its value is checked only for them.
        if (isEdit)
            QCOMPARE(body.value("OrganisationID"), QJsonValue(0));
        QTEST(body.contains("Reason"), "hasReason");
        QTEST(organisation.value("Details").toObject().contains("Website"), "hasWebsite");
        QTEST(organisation.value("Address").toObject().contains("BuildingNumber"), "hasBuilding");
        // Without a setter the address is the configured error address.
        QCOMPARE(body.value("UserEmail").toString(), QStringLiteral("errors@example.invalid"));
    }

    // Pins the default and set bodies of the simpler request objects and contrasts their defaults.
    // Delete keeps an empty Reason and takes the error address as UserEmail, while the setup
    // report defaults UserEmail to an empty string.
    void otherBodiesByteForByte()
    {
        GetOrganisationDetailObject detail;
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"OrganisationID\": 0\n}\n"));
        detail.setOrganisationID(7);
        QCOMPARE(detail.toJson(), QStringLiteral("{\n    \"OrganisationID\": 7\n}\n"));

        GetOrganisationNotificationLogObject log;
        log.setOrganisationID(7);
        QCOMPARE(log.toJson(), QStringLiteral("{\n    \"OrganisationID\": 7\n}\n"));

        DeleteOrganisationObject remove;
        // OverrideRequest is true both before and after the setters, so no setter shown here
        // changes it.
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"OrganisationID\": 0,\n    \"OverrideRequest\": true,\n"
                                "    \"Reason\": \"\",\n"
                                "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        remove.setUserEmail(QStringLiteral("ann@example.invalid"));
        remove.setOrganisationID(31);
        remove.setReason(QStringLiteral("Closed"));
        QCOMPARE(remove.toJson(),
                 QStringLiteral("{\n    \"OrganisationID\": 31,\n    \"OverrideRequest\": true,\n"
                                "    \"Reason\": \"Closed\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));

        NotificationSetupReportObject report;
        QCOMPARE(report.toJson(),
                 QStringLiteral("{\n    \"OrganisationID\": 0,\n    \"UserEmail\": \"\"\n}\n"));
        // One call sets both the ID and the address; the body keeps the same two keys.
        report.setNotificationSetupReport(7, QStringLiteral("ann@example.invalid"));
        QCOMPARE(
            report.toJson(),
            QStringLiteral("{\n    \"OrganisationID\": 7,\n    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
    }

    // Dates are written as ISO date-time text without offset or milliseconds, and a null date
    // becomes an empty string; DeviceID stays a string so its leading zeros survive.
    void deviceExportBody_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole March")
            << QDateTime(QDate(2025, 3, 1), QTime(0, 0)) << QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))
            << "{\n    \"DeviceID\": \"0042\",\n    \"EndDate\": \"2025-03-31T23:59:59\",\n"
               "    \"StartDate\": \"2025-03-01T00:00:00\",\n"
               "    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        // 14:05:09.750 at UTC+2 is written as "2025-03-01T14:05:09": the wall time is kept without
        // conversion to UTC, and the 750 ms are dropped. The UTC end is written as its own wall
        // time as well.
        QTest::newRow("own time spec, no fraction")
            << QDateTime(QDate(2025, 3, 1), QTime(14, 5, 9, 750), Qt::OffsetFromUTC, 7200)
            << QDateTime(QDate(2025, 3, 2), QTime(1, 2, 3), Qt::UTC)
            << "{\n    \"DeviceID\": \"0042\",\n    \"EndDate\": \"2025-03-02T01:02:03\",\n"
               "    \"StartDate\": \"2025-03-01T14:05:09\",\n"
               "    \"UserEmail\": \"ann@example.invalid\"\n}\n";
        // Null QDateTime values still produce both keys, each with an empty value.
        QTest::newRow("null dates") << QDateTime() << QDateTime()
                                    << "{\n    \"DeviceID\": \"0042\",\n    \"EndDate\": \"\",\n"
                                       "    \"StartDate\": \"\",\n"
                                       "    \"UserEmail\": \"ann@example.invalid\"\n}\n";
    }

    void deviceExportBody()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        DeviceDataExportObject request;
        request.setDeviceDataExport(QStringLiteral("0042"), QStringLiteral("ann@example.invalid"), start,
                                    end);
        QTEST(request.toJson(), "expected");
    }

    // Only create and edit expect a JWT header, which matches subjectFor passing the token to the
    // alter worker alone.
    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sendsToken");
        QTest::newRow("create") << CreatePath << true;
        QTest::newRow("edit") << EditPath << true;
        QTest::newRow("detail") << DetailPath << false;
        QTest::newRow("delete") << DeletePath << false;
        QTest::newRow("notification log, path as the server spells it") << LogPath << false;
        QTest::newRow("device data export") << ExportPath << false;
        QTest::newRow("notification setup report") << SetupReportPath << false;
    }

    // Checks what reaches the wire for every path: method, body bytes, ApiKey header, and JWT only
    // where expected. A plain success reply must give exactly one result and no error.
    void wireFormat()
    {
        QFETCH(QString, path);
        QFETCH(bool, sendsToken);
        Subject subject = subjectFor(path, standIn->token());
        QSignalSpy results(subject.worker.get(), subject.result);
        QSignalSpy errors(subject.worker.get(), &ManagementAPIWorker::WorkerError);
        // The non-ASCII letter checks that the body arrives as its UTF-8 bytes without being
        // re-encoded.
        const QString body = QStringLiteral("{\n    \"OrganisationID\": 7,\n    \"Text\": \"Zoë\"\n}\n");
        QVERIFY(
            standIn->sendAndSettle(*subject.worker, path, R"({"Status":true,"Message":"","Info":{}})", body));
        // The last request to this path; init has already cleared any earlier ones.
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QCOMPARE(request.hasHeader("JWT"), sendsToken);
        if (sendsToken)
            QCOMPARE(request.header("JWT"), standIn->token().toUtf8());
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);
    }

    // Maps each Info.Status code in an alter reply to the flag and text the result signal carries,
    // and covers the edge cases that produce no signal at all.
    void alterResults_data()
    {
        QTest::addColumn<bool>("isEdit");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        // Codes 2 to 9 share these texts for both create and edit, taken in order from index 0.
        const QStringList sharedTexts{
            "Please fill in all the required fields indicated with *",
            "Enter a valid email address.",
            "Enter the phone number in format the format starting with 0xx.",
            "Enter the Client Number in the QLNVR-00000 format. If no QLNVR number exist use XXXXX.",
            "No special characters are allowed.",
            "Choose a valid contract term.",
            "Invalid OrganisationID supplied.",
            "Nothing to be updated.",
        };
        // Builds a successful reply whose Info.Status is the given code, e.g. 3 gives
        // {"Status":true,"Info":{"Status":3}}.
        auto code = [](int value) {
            return QStringLiteral(R"({"Status":true,"Info":{"Status":%1}})").arg(value).toUtf8();
        };
        QTest::newRow("create 0") << false << code(0) << true << true << "Site created successfully.";
        QTest::newRow("create 1") << false << code(1) << true << false
                                  << "Something went wrong creating the site.";
        QTest::newRow("edit 0") << true << code(0) << true << true << "Site updated successfully.";
        QTest::newRow("edit 1") << true << code(1) << true << false
                                << "Something went wrong updating the site.";
        // For each code from 2 to 9, for example 5, the row expects sharedTexts.at(3), "No special
        // characters are allowed.", with ok false.
        for (int value = 2; value <= 9; ++value) {
            for (const bool isEdit : {false, true}) {
                QTest::addRow("%s %d", isEdit ? "edit" : "create", value)
                    << isEdit << code(value) << true << false << sharedTexts.at(value - 2);
            }
        }
        // A missing code, or an Info that is not an object, counts as 0 and so as success.
        QTest::newRow("no code reads as 0") << false << QByteArray(R"({"Status":true,"Info":{}})") << true
                                            << true << "Site created successfully.";
        QTest::newRow("info not an object reads as 0")
            << true << QByteArray(R"({"Status":true,"Info":"done"})") << true << true
            << "Site updated successfully.";
        // Codes outside 0 to 9, such as 10 or -1, make the worker emit nothing.
        QTest::newRow("code 10: nothing") << false << code(10) << false << false << "";
        QTest::newRow("code -1: nothing") << true << code(-1) << false << false << "";
        // 4294967297 is 2^32 + 1. Truncated to 32 bits it would become 1, a failure; the row
        // expects it to be read as 0 instead.
        QTest::newRow("code beyond int reads as 0, not wrapped")
            << false << QByteArray(R"({"Status":true,"Info":{"Status":4294967297}})") << true << true
            << "Site created successfully.";
        // Status false wins over Info.Status 0, and the server's Message becomes the text.
        QTest::newRow("server refusal")
            << false << QByteArray(R"({"Status":false,"Message":"Name taken","Info":{"Status":0}})") << true
            << false << "Name taken";
        // Only the JSON boolean true counts as success; the number 1 is handled as a refusal and
        // its Message is passed on.
        QTest::newRow("status 1 is not true")
            << true << QByteArray(R"({"Status":1,"Message":"Odd","Info":{"Status":0}})") << true << false
            << "Odd";
    }

    // The result arguments are (ok, text) and are checked only when a signal is expected.
    void alterResults()
    {
        QFETCH(bool, isEdit);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        AlterOrganisationWorker worker(nullptr, isEdit, standIn->token());
        QSignalSpy results(&worker, &AlterOrganisationWorker::OrganisationAltered);
        QVERIFY(standIn->sendAndSettle(worker, isEdit ? EditPath : CreatePath, reply));
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    // Delete codes 0 to 4 each have their own text; any other integer emits nothing. A non-integer
    // code or a missing Info counts as 0.
    void deleteResults_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const QString submitted =
            QStringLiteral("The request to delete the site(s) was submitted successfully.");
        QTest::newRow("0") << QByteArray(R"({"Status":true,"Info":{"Status":0}})") << true << true
                           << submitted;
        QTest::newRow("1") << QByteArray(R"({"Status":true,"Info":{"Status":1}})") << true << false
                           << "Something went wrong deleting the site.";
        QTest::newRow("2") << QByteArray(R"({"Status":true,"Info":{"Status":2}})") << true << false
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << QByteArray(R"({"Status":true,"Info":{"Status":3}})") << true << false
                           << "The site does not exist.";
        QTest::newRow("4")
            << QByteArray(R"({"Status":true,"Info":{"Status":4}})") << true << false
            << "The site is the parent of other another site. First delete the children site(s).";
        QTest::newRow("5: nothing") << QByteArray(R"({"Status":true,"Info":{"Status":5}})") << false << false
                                    << "";
        QTest::newRow("-1: nothing") << QByteArray(R"({"Status":true,"Info":{"Status":-1}})") << false
                                     << false << "";
        // 2.5 is not a whole number, so it reads as 0 and counts as a submitted deletion.
        QTest::newRow("2.5 reads as 0")
            << QByteArray(R"({"Status":true,"Info":{"Status":2.5}})") << true << true << submitted;
        QTest::newRow("no info reads as 0") << QByteArray(R"({"Status":true})") << true << true << submitted;
        // A string "true" is not the boolean, so the reply is treated as a refusal.
        QTest::newRow("status \"true\" is not true")
            << QByteArray(R"({"Status":"true","Message":"Refused","Info":{"Status":0}})") << true << false
            << "Refused";
        // When Message is not a string on a refusal, the text is empty rather than the number
        // turned into text.
        QTest::newRow("message not a string")
            << QByteArray(R"({"Status":false,"Message":12})") << true << false << "";
    }

    void deleteResults()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        DeleteOrganisationWorker worker;
        QSignalSpy results(&worker, &DeleteOrganisationWorker::OrganisationDeleted);
        QVERIFY(standIn->sendAndSettle(worker, DeletePath, reply));
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    // Each row expects one signal carrying ok, the full record flattened by fieldsOf, and a text;
    // on success the text is "Success" whatever the reply's Message says.
    void detailRecord_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("text");

        stORG_OBJECT full = northDepot();
        full.IsParent = true;
        // Contract dates are copied as the server sends them, fraction included, without being
        // parsed.
        full.StartDate = QStringLiteral("2025-03-01T00:00:00.000");
        full.EndDate = QStringLiteral("2026-02-28T00:00:00");
        QTest::newRow("every field") << QByteArray(
                                            R"({"Status":true,"Message":"ok","Info":{"OrganisationDetails":{
            "IsParent":true,"IsTopLevelParent":false,"ParentID":12,"Timezone":"2",
            "Details":{"Name":"North Depot","ClientNumber":"QLNVR-01234","Website":"www.north.example",
                       "VATNumber":"4123456789","Email":"depot@north.example","ContactNumber":"0211234567"},
            "Address":{"Country":"South Africa","Province":"Western Cape","City":"Cape Town","PostalCode":"8001",
                       "StreetName":"Long Street","StreetNumber":"14","BuildingNumber":"B2"},
            "ContractDetails":{"StartDate":"2025-03-01T00:00:00.000","EndDate":"2026-02-28T00:00:00"}}}})")
                                     << true << fieldsOf(full) << "Success";

        // Only keys of the expected JSON type are copied. The string "true", the string "12", the
        // numbers 2, 5 and 4001, the null, the array and the non-object ContractDetails all leave
        // their fields at default.
        stORG_OBJECT partial;
        partial.IsTopLevelParent = true;
        partial.Name = QStringLiteral("Top");
        partial.City = QStringLiteral("Durban");
        QTest::newRow("missing keys and wrong types")
            << QByteArray(R"({"Status":true,"Info":{"OrganisationDetails":{
            "IsParent":"true","IsTopLevelParent":true,"ParentID":"12","Timezone":2,
            "Details":{"Name":"Top","ClientNumber":5,"Website":null,"Email":["a"]},
            "Address":{"City":"Durban","PostalCode":4001},
            "ContractDetails":"2025-03-01"}}})")
            << true << fieldsOf(partial) << "Success";

        // 12.5 is not a whole number, so ParentID stays 0.
        QTest::newRow("fractional parent id reads as 0")
            << QByteArray(R"({"Status":true,"Info":{"OrganisationDetails":{"ParentID":12.5}}})") << true
            << fieldsOf(stORG_OBJECT()) << "Success";
        // 4294967308 is 2^32 + 12. The row expects 0, not the 12 that 32-bit truncation would
        // give.
        QTest::newRow("parent id beyond int reads as 0")
            << QByteArray(R"({"Status":true,"Info":{"OrganisationDetails":{"ParentID":4294967308}}})") << true
            << fieldsOf(stORG_OBJECT()) << "Success";
        QTest::newRow("no OrganisationDetails")
            << QByteArray(R"({"Status":true,"Info":{}})") << true << fieldsOf(stORG_OBJECT()) << "Success";
        // A refusal yields a default record even though the reply carries details, and the text is
        // the server's Message.
        QTest::newRow("server refusal") << QByteArray(R"({"Status":false,"Message":"No such site","Info":{
            "OrganisationDetails":{"Details":{"Name":"Ghost"}}}})")
                                        << false << fieldsOf(stORG_OBJECT()) << "No such site";
    }

    // The record argument is read with value<stORG_OBJECT>(), which works only because the type is
    // registered with Qt's meta-type system.
    void detailRecord()
    {
        QFETCH(QByteArray, reply);
        GetOrganisationDetailWorker worker;
        QSignalSpy results(&worker, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
        QVERIFY(standIn->sendAndSettle(worker, DetailPath, reply));
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(fieldsOf(results.first().at(1).value<stORG_OBJECT>()), "fields");
        QTEST(results.first().at(2).toString(), "text");
    }

    // A queued connection must copy the record through Qt's meta-type system, so the type has to
    // be registered under the exact name the signal uses; the first comparison checks that name.
    void recordTravelsQueuedUnderItsName()
    {
        GetOrganisationDetailWorker worker;
        QCOMPARE(QMetaType::fromName("stORG_OBJECT"), QMetaType::fromType<stORG_OBJECT>());
        stORG_OBJECT received;
        int calls = 0;
        // The context object is the test itself, so the lambda runs from this thread's event loop
        // and not inside the emit.
        connect(
            &worker, &GetOrganisationDetailWorker::OrgainisationDetailsReady, this,
            [&](bool, stORG_OBJECT organisation, QString) {
                received = organisation;
                ++calls;
            },
            Qt::QueuedConnection);
        QVERIFY(standIn->sendAndSettle(
            worker, DetailPath,
            R"({"Status":true,"Info":{"OrganisationDetails":{"Details":{"Name":"Queued"}}}})"));
        // QTRY_COMPARE keeps the event loop running until the queued call has arrived, because
        // sendAndSettle returning does not mean queued deliveries have run.
        QTRY_COMPARE(calls, 1);
        QCOMPARE(received.Name, QStringLiteral("Queued"));
    }

    // A readable log gives a title row and then one row per Info entry in reply order, always with
    // eight cells. A refusal gives one row with a single cell.
    void notificationLog_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<Rows>("rows");
        const QList<QString> titles{
            "Notification",  "Message",   "NotificationType",  "SentTime",
            "DeliveredTime", "Recipient", "ClickatelResponse", "ClickatelMessageCost"};
        // The second entry keeps only Notification and the numeric cost, which becomes "0.35". The
        // number 7 under Message becomes an empty cell. The non-object third entry becomes a row
        // of eight empty cells.
        QTest::newRow("entries in order, numbers and gaps")
            << QByteArray(R"({"Status":true,"Info":[
            {"Notification":"Cold room","Message":"Too warm","NotificationType":"SMS",
             "SentTime":"2025-03-01T10:00:00","DeliveredTime":"2025-03-01T10:00:04","Recipient":"0821234567",
             "ClickatelResponse":"Accepted","ClickatelMessageCost":"0.35"},
            {"Notification":"Door","Message":7,"ClickatelMessageCost":0.35},
            "not an object"]})")
            << true
            << Rows{titles,
                    {"Cold room", "Too warm", "SMS", "2025-03-01T10:00:00", "2025-03-01T10:00:04",
                     "0821234567", "Accepted", "0.35"},
                    {"Door", "", "", "", "", "", "", "0.35"},
                    {"", "", "", "", "", "", "", ""}};
        // An empty log gives no title row either, so the table is empty.
        QTest::newRow("empty log: no rows at all")
            << QByteArray(R"({"Status":true,"Info":[]})") << true << Rows{};
        QTest::newRow("info not an array: no rows")
            << QByteArray(R"({"Status":true,"Info":{"Notification":"x"}})") << true << Rows{};
        QTest::newRow("server refusal: one cell")
            << QByteArray(R"({"Status":false,"Message":"No access","Info":[{"Notification":"x"}]})") << false
            << Rows{{"No access"}};
        // Status 1 is not the boolean true, so the Message becomes the single cell.
        QTest::newRow("status 1: one cell")
            << QByteArray(R"({"Status":1,"Message":"Odd"})") << false << Rows{{"Odd"}};
    }

    // The table arrives as a TableData that must be non-null before it is dereferenced and
    // compared row by row.
    void notificationLog()
    {
        QFETCH(QByteArray, reply);
        GetOrganisationNotificationLogWorker worker;
        QSignalSpy results(&worker, &GetOrganisationNotificationLogWorker::OrganisationNotifLogReady);
        QVERIFY(standIn->sendAndSettle(worker, LogPath, reply));
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        const TableData table = results.first().at(1).value<TableData>();
        QVERIFY(table);
        QTEST(*table, "rows");
    }

    // Both reporting paths are expected to handle replies the same way. On success the text is
    // Info only when Info is a string, and Message is ignored; on refusal the text is Message.
    void reportingReplies_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        for (const QString& path : {ExportPath, SetupReportPath}) {
            // Row names use the last path segment, for example "DeviceDataExport".
            const QByteArray name = path.section('/', -1).toUtf8();
            QTest::addRow("%s: info text", name.constData())
                << path
                << QByteArray(R"({"Status":true,"Message":"m","Info":"The report will be e-mailed."})")
                << true << "The report will be e-mailed.";
            QTest::addRow("%s: info a number", name.constData())
                << path << QByteArray(R"({"Status":true,"Message":"m","Info":5})") << true << "";
            QTest::addRow("%s: info null", name.constData())
                << path << QByteArray(R"({"Status":true,"Message":"m","Info":null})") << true << "";
            QTest::addRow("%s: status 1", name.constData())
                << path << QByteArray(R"({"Status":1,"Message":"Not now","Info":"x"})") << false << "Not now";
            QTest::addRow("%s: refusal", name.constData())
                << path << QByteArray(R"({"Status":false,"Message":"No data","Info":"x"})") << false
                << "No data";
        }
    }

    void reportingReplies()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        // These workers take no token, so an empty one is enough.
        Subject subject = subjectFor(path, QString());
        QSignalSpy results(subject.worker.get(), subject.result);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, reply));
        QCOMPARE(results.count(), 1);
        QTEST(results.first().at(0).toBool(), "ok");
        QTEST(results.first().at(1).toString(), "text");
    }

    // Five unreadable replies for every path: markup, bare text, a top-level array, JSON cut
    // short, and an empty body.
    void unreadableReplyIsOnlyWorkerError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        for (const QString& path :
             {CreatePath, EditPath, DetailPath, DeletePath, LogPath, ExportPath, SetupReportPath}) {
            const QByteArray name = path.toUtf8();
            QTest::addRow("%s html", name.constData()) << path << QByteArray("<html>");
            QTest::addRow("%s text", name.constData()) << path << QByteArray("done");
            QTest::addRow("%s array", name.constData()) << path << QByteArray("[1,2]");
            QTest::addRow("%s cut", name.constData()) << path << QByteArray(R"({"Status":true,"Info":)");
            QTest::addRow("%s empty", name.constData()) << path << QByteArray("");
        }
    }

    // A body of "{}" is sent. An unreadable reply must give exactly one WorkerError with the fixed
    // text and no result signal, including for workers whose result signal carries defaults on a
    // refusal.
    void unreadableReplyIsOnlyWorkerError()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        Subject subject = subjectFor(path, standIn->token());
        QSignalSpy results(subject.worker.get(), subject.result);
        QSignalSpy errors(subject.worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, reply, QStringLiteral("{}")));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The server's reply could not be read."));
        QCOMPARE(results.count(), 0);
    }

    void transportFailureIsOnlyWorkerError_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        for (const QString& path :
             {CreatePath, EditPath, DetailPath, DeletePath, LogPath, ExportPath, SetupReportPath}) {
            const QByteArray name = path.toUtf8();
            QTest::addRow("%s 500", name.constData()) << path << 500 << "Internal server error.";
            QTest::addRow("%s 503", name.constData()) << path << 503 << "The service is not available.";
        }
        QTest::newRow("create 404") << CreatePath << 404 << "The request returned not found.";
    }

    // The scripted body is a valid success, so the test shows that the HTTP status alone decides
    // the outcome: one error with the expected text and no result.
    void transportFailureIsOnlyWorkerError()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        Subject subject = subjectFor(path, standIn->token());
        QSignalSpy results(subject.worker.get(), subject.result);
        QSignalSpy errors(subject.worker.get(), &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(*subject.worker, path, R"({"Status":true,"Info":{"Status":0}})",
                                       QStringLiteral("{}"), status));
        QCOMPARE(errors.count(), 1);
        QTEST(errors.first().first().toString(), "error");
        QCOMPARE(results.count(), 0);
    }

    // An alter worker with an empty token reports the refusal only through WorkerError and emits
    // no result.
    void createWithoutTokenIsRefused()
    {
        AlterOrganisationWorker worker(nullptr, false, QString());
        QSignalSpy results(&worker, &AlterOrganisationWorker::OrganisationAltered);
        QSignalSpy errors(&worker, &ManagementAPIWorker::WorkerError);
        QVERIFY(standIn->sendAndSettle(worker, CreatePath, QByteArray()));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), QStringLiteral("The request is unathenticated."));
        QCOMPARE(results.count(), 0);
    }
};

// QTEST_MAIN creates the application object before the test object, which is what lets cleanup
// query QGuiApplication::overrideCursor.
QTEST_MAIN(TestSiteRequests)
#include "tst_siterequests.moc"
