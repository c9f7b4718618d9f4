#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/sites/DeleteOrganisationsWindow.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "common/HighlightedRowDelegate.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// The signed-in user handed to every page. The delete body and the setup report body are both
// expected to carry it back.
const QString UserEmail = QStringLiteral("admin@dorvik.example");
const QString DeletePath = QStringLiteral("/DeleteOrganisation");
const QString DetailPath = QStringLiteral("/GetOrganisationDetail");
const QString EntitiesPath = QStringLiteral("/GetOrganisationsAndParents");
const QString UsersPath = QStringLiteral("/GetUsersDetailsInOrganisation");
const QString DevicesPath = QStringLiteral("/GetDeviceDetailsInOrganisation");
const QString ReportsPath = QStringLiteral("/GetReportsInOrganisation");
const QString NotificationsPath = QStringLiteral("/GetOrganisationNotifications");
const QString LogPath = QStringLiteral("/GetOrgansiationNotificationLog");
const QString SetupReportPath = QStringLiteral("/ReportingController/NotificationSetupReport");

// Text of the critical dialog shown when ConfirmAction refuses a site that has children. It is
// also shown when the tree has not yet arrived and the page cannot tell.
const QString ParentRefusal = QStringLiteral("The site you are trying to delete is a prent site of other "
                                             "sites. \nPlease delete the children sites first.");
// Text of the critical dialog shown when ConfirmAction comes after a switch of site but before
// that site's details have arrived.
const QString DetailsMissing = QStringLiteral(
    "The details of the site have not been received yet. Please wait for them before deleting the site.");

// Seed records: Dorvik Water Division (3) is the parent of Ridgeview Reservoir (4) and Kloof Pump Station
// (5), and itself below Dorvik Utilities Group (1).
constexpr int WaterDivision = 3;
// IDs 4 and 5 have no children, so a delete of either is allowed. Each is below 3, and 3 is below
// 1.
constexpr int Ridgeview = 4;
constexpr int Kloof = 5;

// Shorthand for the five list views, which are found by object name on the page.
QTableView* table(QObject* page, const char* name)
{
    return child<QTableView>(page, name);
}

// Builds the Status/Message/Info object that every reply shares, as one compact line. QJsonObject
// sorts its keys, so envelope(true, "Success", QJsonArray()) gives
// {"Info":[],"Message":"Success","Status":true}.
QByteArray envelope(bool status, const QString& message, const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", status}, {"Message", message}, {"Info", info}})
        .toJson(QJsonDocument::Compact);
}

// A successful list lookup: the rows go in Info. An empty array is how emptySiteHidesTheFiveLists
// makes a list come back with nothing in it.
QByteArray listReply(const QJsonArray& rows)
{
    return envelope(true, QStringLiteral("Success"), rows);
}

// A refusal: Status false with a null Info. The page is expected to show Message in a critical
// dialog with "\r\n" appended for lookups, and without it for the delete.
QByteArray failureReply(const QString& message)
{
    return envelope(false, message, QJsonValue());
}

QByteArray codeReply(int code)
{
    // A delete result, where the result code sits in Info's own Status field. resultCodes maps
    // codes 0 to 4 to their texts and expects any other code to show nothing.
    return envelope(true, QStringLiteral("Done"), QJsonObject{{"Status", code}});
}

// A detail reply in which only the name, province and time zone vary. The start date carries
// milliseconds and the end date does not; detailsAreShownReadOnly expects both to show as plain
// dates.
QByteArray detailReply(const QString& name, const QString& province = QStringLiteral("Gauteng"),
                       const QString& timezone = QStringLiteral("2"))
{
    const QJsonObject details{
        {"IsParent", false},
        {"IsTopLevelParent", false},
        {"ParentID", 3},
        {"Timezone", timezone},
        {"Details", QJsonObject{{"Name", name},
                                {"ClientNumber", "QLNVR-20104"},
                                {"Website", "www.example.co.za"},
                                {"VATNumber", "4120065676"},
                                {"Email", "site@example.co.za"},
                                {"ContactNumber", "0126645510"}}},
        {"Address", QJsonObject{{"Country", "South Africa"},
                                {"Province", province},
                                {"City", "Pretoria"},
                                {"PostalCode", "0081"},
                                {"StreetName", "Reservoir Lane"},
                                {"StreetNumber", "2"},
                                {"BuildingNumber", "Block B"}}},
        {"ContractDetails",
         QJsonObject{{"StartDate", "2024-05-01T00:00:00.000"}, {"EndDate", "2025-04-30T00:00:00"}}},
    };
    return envelope(true, QStringLiteral("Success"), QJsonObject{{"OrganisationDetails", details}});
}

// Builds a tree reply from (id, name, parent id, isParent) tuples. Parent 0 marks a top-level
// site, as deleteOfTheTopCompletesThePage uses it.
QByteArray entitiesReply(const QList<std::tuple<int, QString, int, bool>>& entities)
{
    QJsonArray rows;
    for (const auto& [id, name, parent, isParent] : entities)
        rows.append(QJsonObject{
            {"OrganisationID", id}, {"Name", name}, {"ParentID", parent}, {"IsParent", isParent}});
    return listReply(rows);
}

// One user row. A true value for several sets HasMultipleOrganisations, and the delete mode paints
// that row red. With the users in listsFillFromTheirReplies_data only u2 does this, so red rows
// are {1}.
QJsonObject user(const QString& id, const QString& email, const QString& sites, bool several)
{
    return {{"UserID", id},
            {"Email", email},
            {"FirstName", "First " + id},
            {"LastName", "Last " + id},
            {"Organisations", sites},
            {"HasMultipleOrganisations", several}};
}

// One notification band. A true value for otherSite sets the flag for a matching band at another
// site, and such rows are painted red in delete mode. Bands 7 and 9 sit at rows 0 and 2.
QJsonObject band(int id, const QString& name, bool otherSite)
{
    return {{"NotificationBandID", id},
            {"Notification", name},
            {"Hysteresis", 5},
            {"Ignore", 0},
            {"NotificationType", "SMS"},
            {"IsEnabled", true},
            {"HasMatchingNotificationBandIDWithDifferentOrganisation", otherSite}};
}

// One log row. The cost is a QJsonValue, so a test can give it as a string ("0.35"), an empty
// string or a number (0.5, which the export writes as "0.5").
QJsonObject logEntry(const QString& notification, const QString& message, const QJsonValue& cost)
{
    return {{"Notification", notification},
            {"Message", message},
            {"NotificationType", "SMS"},
            {"SentTime", "2025-06-01T10:00:00"},
            {"DeliveredTime", "2025-06-01T10:00:04"},
            {"Recipient", "0821234567"},
            {"ClickatelResponse", "Accepted"},
            {"ClickatelMessageCost", cost}};
}

// Collects the horizontal header text of every column in order, so a test can compare the whole
// header row in one step.
QStringList headerTitles(const QAbstractItemModel* model)
{
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        titles.append(model->headerData(column, Qt::Horizontal).toString());
    return titles;
}

// Collects the indexes of the columns left visible. For example, the users view shows 1, 2 and 3
// and hides UserID (0) and the last two.
QList<int> shownColumns(QTableView* view)
{
    QList<int> shown;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        if (!view->isColumnHidden(column))
            shown.append(column);
    }
    return shown;
}

// The exact red rich-text warning the label shows for a parent with children. The name is inserted
// as given, so callers pass an already HTML-escaped name when it holds markup.
QString parentWarning(const QString& name)
{
    return QStringLiteral("<span style='color:red;'>") + name +
           QStringLiteral(
               " is the parent of other sites, delete the children sites before deleting the parent "
               "site</span>");
}

// The exact prompt of the reason dialog, including the " ?" and the "\r\n" before "Reason:".
QString reasonLabel(const QString& name)
{
    return QStringLiteral("Are you sure you want to delete ") + name +
           QStringLiteral(" and all its users, notifications, reports and devices. ?\r\nReason:");
}

// The exact indented JSON bytes the page sends to delete, ending in a newline. The multi-argument
// arg fills %2 with the reason and %3 with the user email. The reason goes in unescaped, so this
// matches only reasons without quotes or backslashes. For example, deleteBody(5, "Closed") yields
// "OrganisationID": 5 and "Reason": "Closed", with OverrideRequest fixed at true.
QByteArray deleteBody(int id, const QString& reason)
{
    return QStringLiteral("{\n"
                          "    \"OrganisationID\": %1,\n"
                          "    \"OverrideRequest\": true,\n"
                          "    \"Reason\": \"%2\",\n"
                          "    \"UserEmail\": \"%3\"\n"
                          "}\n")
        .arg(id)
        .arg(reason, UserEmail)
        .toUtf8();
}

} // namespace

// Qt Test class whose private slots are the test cases, grouped as follows: loading and showing a
// site, deleting and refusing, replies that cross a change of site, and the user dialog, CSV
// export and setup report.
class TestSiteDelete : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row, so no scripted reply, recorded
    // request, dialog answer or toast carries over.
    void init();
    void cleanup();

    void lookupsGoOutAtOnce();
    void detailsAreShownReadOnly_data();
    void detailsAreShownReadOnly();
    void listsFillFromTheirReplies_data();
    void listsFillFromTheirReplies();
    void failedLookupShowsItsMessageAndLeavesTheOthers_data();
    void failedLookupShowsItsMessageAndLeavesTheOthers();
    void emptySiteHidesTheFiveLists();
    void modeDecidesReportBoxAndTooltips_data();
    void modeDecidesReportBoxAndTooltips();

    void deleteRequest_data();
    void deleteRequest();
    void resultCodes_data();
    void resultCodes();
    void deleteOfTheTopCompletesThePage();
    void parentWithChildrenIsRefused();
    void refusedUntilTheTreeArrives();
    void parentNameIsEscapedInTheWarning();
    void viewModeShowsNoWarning();

    void staleRepliesAreDropped();
    void refusedUntilTheNewSitesDetailsArrive();
    void deleteOutDuringASwitchKeepsItsSite();

    void userSitesDialog_data();
    void userSitesDialog();
    void notificationLogExport();
    void setupReportRequest_data();
    void setupReportRequest();

private:
    // The page is created without a parent, so the returned unique_ptr alone owns it and destroys
    // it when the test returns. With viewOnly false the page is in delete mode.
    std::unique_ptr<DeleteOrganisationsWindow> openPage(int organisationID, bool viewOnly = false);
    // The page's seven lookups answered and its details and tree shown.
    bool settled(DeleteOrganisationsWindow* page, const QString& name);
    StandInServer& server() { return standIn->server(); }

    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
};

void TestSiteDelete::init()
{
    standIn = std::make_unique<StandInFixture>();
    dialogs = std::make_unique<ScriptedDialogs>();
    // Paired with releaseToasts in cleanup; toastTexts reads what was held in between.
    holdToasts();
}

void TestSiteDelete::cleanup()
{
    // The teardown runs in the reverse order of init.
    releaseToasts();
    dialogs.reset();
    standIn.reset();
    // Fails the test if a page left an override cursor set after its requests finished or it was
    // destroyed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

std::unique_ptr<DeleteOrganisationsWindow> TestSiteDelete::openPage(int organisationID, bool viewOnly)
{
    return std::make_unique<DeleteOrganisationsWindow>(nullptr, UserEmail, organisationID, standIn->token(),
                                                       viewOnly);
}

bool TestSiteDelete::settled(DeleteOrganisationsWindow* page, const QString& name)
{
    // QTest::qWaitFor polls the condition while processing events and returns false on its default
    // timeout of five seconds. Callers therefore wrap it in QVERIFY.
    return QTest::qWaitFor([&] {
        // The name and the tree come from separate lookups, so both are waited for. The selection
        // check also proves that the tree marks the current site once both have arrived.
        return requestsOut(page) == 0 && child<QLineEdit>(page, "edtSiteName")->text() == name &&
               treeItem(page, page->currentOrganisationID()) &&
               treeItem(page, page->currentOrganisationID())->isSelected();
    });
}

void TestSiteDelete::lookupsGoOutAtOnce()
{
    // Before any event is processed the page has already sent its seven requests: the details, the
    // five lists and the tree.
    auto page = openPage(Ridgeview);
    // All seven are out before any reply could have been read.
    QCOMPARE(requestsOut(page.get()), 7);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    // The six POST lookups share one pretty-printed body that carries only the site ID.
    const QByteArray body = "{\n    \"OrganisationID\": 4\n}\n";
    for (const QString& path :
         {DetailPath, UsersPath, DevicesPath, ReportsPath, NotificationsPath, LogPath}) {
        const QList<RecordedRequest> sent = server().requestsTo(path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("POST"));
        QCOMPARE(sent.first().body, body);
        // Only the users and reports lookups carry the JWT header; the other four must not send it
        // at all.
        const bool withToken = path == UsersPath || path == ReportsPath;
        QCOMPARE(sent.first().hasHeader("JWT"), withToken);
        if (withToken)
            QCOMPARE(QString::fromUtf8(sent.first().header("JWT")), standIn->token());
    }
    // The tree lookup is a GET with the token, and it is sent once.
    const QList<RecordedRequest> entities = server().requestsTo(EntitiesPath);
    QCOMPARE(entities.size(), 1);
    QCOMPARE(entities.first().method, QByteArray("GET"));
    QCOMPARE(QString::fromUtf8(entities.first().header("JWT")), standIn->token());
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteDelete::detailsAreShownReadOnly_data()
{
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("timezone");
    QTest::addColumn<QString>("shownProvince");
    QTest::addColumn<QString>("shownTimezone");
    // Rows: a known province and zone are selected. A value that no item matches leaves each combo
    // on the item it already shows, Gauteng and 2. Matching is case-sensitive, so "limpopo" does
    // not pick Limpopo.
    QTest::newRow("known province and zone") << "Limpopo"
                                             << "-5"
                                             << "Limpopo"
                                             << "-5";
    QTest::newRow("unknown province keeps the current item") << "Bavaria"
                                                             << "13"
                                                             << "Gauteng"
                                                             << "2";
    QTest::newRow("case differs") << "limpopo"
                                  << "2"
                                  << "Gauteng"
                                  << "2";
}

void TestSiteDelete::detailsAreShownReadOnly()
{
    QFETCH(QString, province);
    QFETCH(QString, timezone);
    server().scriptNextReply(DetailPath, {200, detailReply("Ridgeview Reservoir", province, timezone)});
    auto page = openPage(Ridgeview);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteContactNumber")->text(), QString("0126645510"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteEmail")->text(), QString("site@example.co.za"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteWebsite")->text(), QString("www.example.co.za"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteCity")->text(), QString("Pretoria"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteStreetName")->text(), QString("Reservoir Lane"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteStreetNumber")->text(), QString("2"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteBuildingNumber")->text(), QString("Block B"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSitePostalCode")->text(), QString("0081"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteClientNumber")->text(), QString("QLNVR-20104"));
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteVatNumber")->text(), QString("4120065676"));
    QTEST(child<QComboBox>(page.get(), "cbSiteProvince")->currentText(), "shownProvince");
    QTEST(child<QComboBox>(page.get(), "cbSiteTimeZone")->currentText(), "shownTimezone");
    QCOMPARE(child<QDateEdit>(page.get(), "dtSiteStartDate")->date(), QDate(2024, 5, 1));
    QCOMPARE(child<QDateEdit>(page.get(), "dtSiteEndDate")->date(), QDate(2025, 4, 30));

    // Every detail widget must be disabled, including the country and contract type combos, which
    // this reply does not fill.
    for (const char* name :
         {"edtSiteName", "edtSiteContactNumber", "edtSiteEmail", "edtSiteWebsite", "cbSiteCountry",
          "cbSiteProvince", "cbSiteTimeZone", "edtSiteCity", "edtSiteStreetName", "edtSiteStreetNumber",
          "edtSiteBuildingNumber", "edtSitePostalCode", "edtSiteClientNumber", "edtSiteVatNumber",
          "dtSiteStartDate", "dtSiteEndDate", "cbSiteContractType"})
        QVERIFY2(!child<QWidget>(page.get(), name)->isEnabled(), name);
}

void TestSiteDelete::listsFillFromTheirReplies_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("viewOnly");
    QTest::addColumn<QList<int>>("red");

    // Three users, of whom only the second is marked as belonging to several sites.
    const QByteArray users =
        listReply({user("u1", "one@x.co.za", "Ridgeview Reservoir", false),
                   user("u2", "two@x.co.za", "Ridgeview Reservoir, Kloof Pump Station", true),
                   user("u3", "three@x.co.za", "Ridgeview Reservoir", false)});
    const QStringList userTitles{"UserID",   "Email", "FirstName",
                                 "LastName", "Sites", "HasMultipleOrganisations"};
    // The same reply in both modes: delete mode paints row 1 red, and view mode paints nothing.
    QTest::newRow("users, delete mode") << UsersPath << users << "tbSiteDeleteUsers" << userTitles << 3
                                        << QList<int>{1, 2, 3} << false << QList<int>{1};
    QTest::newRow("users, view mode") << UsersPath << users << "tbSiteDeleteUsers" << userTitles << 3
                                      << QList<int>{1, 2, 3} << true << QList<int>{};

    const QByteArray bands =
        listReply({band(7, "Level low", true), band(8, "Level high", false), band(9, "Pump off", true)});
    const QStringList bandTitles{"NotificationBandID",
                                 "Notification",
                                 "Hysteresis",
                                 "Ignore",
                                 "NotificationType",
                                 "IsEnabled",
                                 "HasMatchingNotificationBandIDWithDifferentOrganisation"};
    // Notifications keep columns 1 to 5 and hide the band ID (0) and the other-site flag (6);
    // bands 7 and 9 are red in delete mode.
    QTest::newRow("notifications, delete mode")
        << NotificationsPath << bands << "tbSiteDeleteNotifications" << bandTitles << 3
        << QList<int>{1, 2, 3, 4, 5} << false << QList<int>{0, 2};
    QTest::newRow("notifications, view mode")
        << NotificationsPath << bands << "tbSiteDeleteNotifications" << bandTitles << 3
        << QList<int>{1, 2, 3, 4, 5} << true << QList<int>{};

    // Devices, reports and the log are never highlighted. Reports hide column 0 and the other two
    // keep every column.
    QTest::newRow("devices")
        << DevicesPath
        << listReply({QJsonObject{{"DeviceID", "00A1"}, {"SerialNumber", "SN-1"}, {"Name", "Pump"}},
                      QJsonObject{{"DeviceID", "00A2"}, {"SerialNumber", "SN-2"}, {"Name", "Valve"}}})
        << "tbSiteDeleteDevices" << QStringList{"DeviceID", "SerialNumber", "Name"} << 2
        << QList<int>{0, 1, 2} << false << QList<int>{};
    QTest::newRow("reports") << ReportsPath
                             << listReply({QJsonObject{{"ServiceGroupID", 41},
                                                       {"GroupName", "Daily Levels"},
                                                       {"RunType", "Daily"},
                                                       {"LastRunTime", "2025-06-10T06:00:00"},
                                                       {"IsEnabled", true}}})
                             << "tbSiteDeleteReports"
                             << QStringList{"ServiceGroupID", "GroupName", "RunType", "LastRunTime",
                                            "IsEnabled"}
                             << 1 << QList<int>{1, 2, 3, 4} << false << QList<int>{};
    QTest::newRow("notification log")
        << LogPath
        << listReply({logEntry("Level low", "Too low", "0.35"), logEntry("Level high", "Too high", "")})
        << "tbSiteDeleteNotificationsLog"
        << QStringList{"Notification",  "Message",   "NotificationType",  "SentTime",
                       "DeliveredTime", "Recipient", "ClickatelResponse", "ClickatelMessageCost"}
        << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << false << QList<int>{};
}

void TestSiteDelete::listsFillFromTheirReplies()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, reply);
    QFETCH(QString, view);
    QFETCH(int, rows);
    QFETCH(bool, viewOnly);

    server().scriptNextReply(path, {200, reply});
    auto page = openPage(Ridgeview, viewOnly);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    QTableView* tableView = table(page.get(), qPrintable(view));
    // The tester checks the model's consistency while it lives and reports any breach as a QtTest
    // failure.
    QAbstractItemModelTester tester(tableView->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(tableView->model()->rowCount(), rows);
    QTEST(headerTitles(tableView->model()), "titles");
    QTEST(shownColumns(tableView), "shown");
    QTEST(redRows(tableView), "red");
    // The highlighting delegate is installed only on the users and notifications views, and only
    // in delete mode.
    QCOMPARE(dynamic_cast<HighlightedRowDelegate*>(tableView->itemDelegate()) != nullptr,
             !viewOnly && (view == "tbSiteDeleteUsers" || view == "tbSiteDeleteNotifications"));
    // The view's parent is its group box, which stays visible when the list has rows.
    QVERIFY(!tableView->parentWidget()->isHidden());
    QCOMPARE(tableView->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QVERIFY(tableView->wordWrap());
    QCOMPARE(tableView->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(tableView->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteDelete::failedLookupShowsItsMessageAndLeavesTheOthers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("view");

    // Rows: an envelope refusal shows its message with "\r\n" appended, and an HTTP error shows a
    // status text instead of the body. The tree row names no view, so every list must fill.
    QTest::newRow("users refused") << UsersPath << 200 << failureReply("No users for you")
                                   << "No users for you\r\n"
                                   << "tbSiteDeleteUsers";
    QTest::newRow("devices refused") << DevicesPath << 200 << failureReply("Devices unavailable")
                                     << "Devices unavailable\r\n"
                                     << "tbSiteDeleteDevices";
    QTest::newRow("reports refused") << ReportsPath << 200 << failureReply("Reports unavailable")
                                     << "Reports unavailable\r\n"
                                     << "tbSiteDeleteReports";
    QTest::newRow("notifications refused")
        << NotificationsPath << 200 << failureReply("Bands unavailable") << "Bands unavailable\r\n"
        << "tbSiteDeleteNotifications";
    QTest::newRow("log refused") << LogPath << 200 << failureReply("Log unavailable") << "Log unavailable\r\n"
                                 << "tbSiteDeleteNotificationsLog";
    QTest::newRow("devices server error")
        << DevicesPath << 500 << QByteArray("boom") << "Status: Internal server error."
        << "tbSiteDeleteDevices";
    QTest::newRow("log time-out text for 503")
        << LogPath << 503 << QByteArray() << "Status: The service is not available."
        << "tbSiteDeleteNotificationsLog";
    QTest::newRow("entities refused") << EntitiesPath << 200 << failureReply("No tree") << "No tree\r\n"
                                      << "";
}

void TestSiteDelete::failedLookupShowsItsMessageAndLeavesTheOthers()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(QString, view);

    // Only this one lookup fails; the other six get their default replies.
    server().scriptNextReply(path, {status, reply});
    auto page = openPage(Ridgeview);
    // Waits until all seven have answered, the failed one included, before the dialogs are
    // counted.
    QTRY_COMPARE(requestsOut(page.get()), 0);
    // Exactly one dialog: a failed lookup does not stop or fail the others.
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, Kind::Critical);
    QCOMPARE(dialogs->last().title, QString("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text, message);

    // The failed list keeps its empty model and its group box; every other part is filled.
    const char* lists[] = {"tbSiteDeleteUsers", "tbSiteDeleteNotifications", "tbSiteDeleteDevices",
                           "tbSiteDeleteReports", "tbSiteDeleteNotificationsLog"};
    for (const char* name : lists) {
        QTableView* tableView = table(page.get(), name);
        QVERIFY(!tableView->parentWidget()->isHidden());
        // The failed list stays empty but its group box stays visible. In
        // emptySiteHidesTheFiveLists, by contrast, an empty successful reply hides the box.
        if (view == QLatin1String(name))
            QCOMPARE(tableView->model()->rowCount(), 0);
        else
            QVERIFY2(tableView->model()->rowCount() > 0, name);
    }
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteName")->text(), QString("Ridgeview Reservoir"));
    // The tree is built only when its own lookup succeeded.
    QCOMPARE(treeItem(page.get(), Ridgeview) != nullptr, path != EntitiesPath);
}

void TestSiteDelete::emptySiteHidesTheFiveLists()
{
    // Each of the five lists gets an empty but successful reply.
    for (const QString& path : {UsersPath, DevicesPath, ReportsPath, NotificationsPath, LogPath})
        server().scriptNextReply(path, {200, listReply({})});
    auto page = openPage(Ridgeview);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    // A list with no rows hides its group box, while the details box and the tree box stay shown.
    for (const char* box : {"gbUsers", "gbNotifications", "gbDevices", "gbReport", "gbNotificationLog"})
        QVERIFY2(child<QGroupBox>(page.get(), box)->isHidden(), box);
    QVERIFY(!child<QGroupBox>(page.get(), "gbSiteDetails")->isHidden());
    QVERIFY(!child<QGroupBox>(page.get(), "gbSiteEntityMapping")->isHidden());
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteDelete::modeDecidesReportBoxAndTooltips_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("delete mode") << false;
    QTest::newRow("view mode") << true;
}

void TestSiteDelete::modeDecidesReportBoxAndTooltips()
{
    QFETCH(bool, viewOnly);
    auto page = openPage(Ridgeview, viewOnly);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    // The notification setup report box is shown only in view mode.
    QCOMPARE(child<QGroupBox>(page.get(), "gbNotificationSetupReport")->isHidden(), !viewOnly);
    for (const char* name : {"tbSiteDeleteUsers", "tbSiteDeleteNotifications", "tbSiteDeleteDevices",
                             "tbSiteDeleteReports", "tbSiteDeleteNotificationsLog"}) {
        const QString tip = table(page.get(), name)->toolTip();
        if (viewOnly)
            QCOMPARE(tip, QString(" "));
        else
            QVERIFY2(tip.size() > 20, name);
    }
    if (!viewOnly) {
        QVERIFY(table(page.get(), "tbSiteDeleteUsers")
                    ->toolTip()
                    .contains("Users highlighted in red are assigned to multiple sites."));
    }
}

void TestSiteDelete::deleteRequest_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("sentReason");
    // Rows: a typed reason is sent as it is, and an empty one is sent as "No reason provided". A
    // null answer cancels the text dialog.
    QTest::newRow("typed reason") << QVariant(QString("Pump closed")) << "Pump closed";
    QTest::newRow("empty reason") << QVariant(QString("")) << "No reason provided";
    QTest::newRow("cancelled") << QVariant() << "";
}

void TestSiteDelete::deleteRequest()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, sentReason);

    auto page = openPage(Kloof);
    QVERIFY(settled(page.get(), "Kloof Pump Station"));
    // This site has no children, so no parent warning is shown.
    QVERIFY(child<QLabel>(page.get(), "lblSiteInfo")->isHidden());

    // Queues the answer for the next dialog the page opens.
    dialogs->answer(answer);
    page->ConfirmAction();
    // The reason dialog is asked exactly once, even when it is then cancelled.
    QCOMPARE(dialogs->count(Kind::TextInput), 1);
    QCOMPARE(dialogs->last().title, QString("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text, reasonLabel("Kloof Pump Station"));

    // A cancel sends nothing and leaves no request out.
    if (answer.isNull()) {
        QCOMPARE(requestsOut(page.get()), 0);
        QVERIFY(server().requestsTo(DeletePath).isEmpty());
        return;
    }
    QTRY_COMPARE(server().requestsTo(DeletePath).size(), 1);
    const RecordedRequest sent = server().requestsTo(DeletePath).first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.body, deleteBody(Kloof, sentReason));
    // The delete authenticates with the ApiKey header and not with the JWT that the lookups use.
    QVERIFY(!sent.hasHeader("JWT"));
    QCOMPARE(QString::fromUtf8(sent.header("ApiKey")), StandInFixture::TestApiKey);
    QTRY_COMPARE(toastTexts(), QStringList{"Successfully deleted Kloof Pump Station."});
}

void TestSiteDelete::resultCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("critical");
    QTest::addColumn<QString>("toast");

    // Rows: an inner code of 0 deletes. A missing code, or one that is not a whole number such as
    // 2.5, is treated as 0. Codes 1 to 4 each show their own critical text, and any other code
    // shows nothing. An envelope Status of false shows its Message, and an HTTP error shows a
    // status text.
    QTest::newRow("0 deleted") << 200 << codeReply(0) << ""
                               << "Successfully deleted Kloof Pump Station.";
    QTest::newRow("no code reads as 0") << 200 << envelope(true, "Done", QJsonValue()) << ""
                                        << "Successfully deleted Kloof Pump Station.";
    QTest::newRow("fraction reads as 0") << 200 << envelope(true, "Done", QJsonObject{{"Status", 2.5}}) << ""
                                         << "Successfully deleted Kloof Pump Station.";
    QTest::newRow("1") << 200 << codeReply(1) << "Something went wrong deleting the site."
                       << "";
    QTest::newRow("2") << 200 << codeReply(2) << "Not all required fields were recevied by the ManagementAPI."
                       << "";
    QTest::newRow("3") << 200 << codeReply(3) << "The site does not exist."
                       << "";
    QTest::newRow("4") << 200 << codeReply(4)
                       << "The site is the parent of other another site. First delete the children site(s)."
                       << "";
    QTest::newRow("5 says nothing") << 200 << codeReply(5) << ""
                                    << "";
    QTest::newRow("-1 says nothing") << 200 << codeReply(-1) << ""
                                     << "";
    QTest::newRow("server refusal") << 200 << failureReply("Refused by the server") << "Refused by the server"
                                    << "";
    QTest::newRow("status 1 is a refusal")
        << 200 << envelope(false, "Odd", QJsonObject{{"Status", 0}}) << "Odd"
        << "";
    QTest::newRow("server error") << 500 << QByteArray("boom") << "Status: Internal server error."
                                  << "";
    QTest::newRow("unauthenticated") << 401 << QByteArray("no") << "Status: The request is unathenticated."
                                     << "";
}

void TestSiteDelete::resultCodes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, reply);
    QFETCH(QString, critical);
    QFETCH(QString, toast);

    auto page = openPage(Kloof);
    QVERIFY(settled(page.get(), "Kloof Pump Station"));
    // ActionComplete must not fire for any row, because this site is not the top of its family.
    QSignalSpy completed(page.get(), &DeleteOrganisationsWindow::ActionComplete);

    server().scriptNextReply(DeletePath, {status, reply});
    dialogs->answer(QString("Closed"));
    page->ConfirmAction();
    QTRY_COMPARE(server().requestsTo(DeletePath).size(), 1);
    // The wait is chosen per row: for a toast, or for the critical dialog. For a silent row it
    // waits until the request is no longer out, since nothing visible appears.
    QTRY_VERIFY(!toast.isEmpty() ? !toastTexts().isEmpty()
                                 : (critical.isEmpty() ? requestsOut(page.get()) == 0
                                                       : dialogs->count(Kind::Critical) == 1));

    QCOMPARE(dialogs->count(Kind::Critical), critical.isEmpty() ? 0 : 1);
    if (!critical.isEmpty())
        QCOMPARE(dialogs->last().text, critical);
    QCOMPARE(toastTexts(), toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(completed.count(), 0);

    if (toast.isEmpty()) {
        // The page stays on the site and may try again.
        QCOMPARE(page->currentOrganisationID(), Kloof);
        QCOMPARE(requestsOut(page.get()), 0);
        return;
    }
    // A site below the top went: the page shows the top of the family, Dorvik Utilities Group.
    QCOMPARE(page->currentOrganisationID(), 1);
    QVERIFY(settled(page.get(), "Dorvik Utilities Group"));
    QCOMPARE(server().requestsTo(DetailPath).size(), 2);
    QCOMPARE(server().requestsTo(DetailPath).last().json().value("OrganisationID").toInt(), 1);
}

void TestSiteDelete::deleteOfTheTopCompletesThePage()
{
    // A top-level parent whose sites are all gone.
    server().scriptNextReply(EntitiesPath, {200, entitiesReply({{2, "Meridian Property Holdings", 0, true},
                                                                {1, "Dorvik Utilities Group", 0, true}})});
    server().scriptNextReply(DetailPath, {200, detailReply("Meridian Property Holdings")});
    server().scriptNextReply(DeletePath, {200, codeReply(0)});
    auto page = openPage(2);
    QVERIFY(settled(page.get(), "Meridian Property Holdings"));
    QVERIFY(child<QLabel>(page.get(), "lblSiteInfo")->isHidden());
    QSignalSpy completed(page.get(), &DeleteOrganisationsWindow::ActionComplete);

    dialogs->answer(QString("Sold"));
    page->ConfirmAction();
    // Deleting a top-level site ends the page with ActionComplete and does not move it to another
    // site.
    QVERIFY(completed.wait());
    QCOMPARE(completed.count(), 1);
    QCOMPARE(toastTexts(), QStringList{"Successfully deleted Meridian Property Holdings."});
    QCOMPARE(server().requestsTo(DeletePath).first().body, deleteBody(2, "Sold"));
    // Nothing is loaded again for a page that is done.
    QCOMPARE(server().requestsTo(DetailPath).size(), 1);
}

void TestSiteDelete::parentWithChildrenIsRefused()
{
    auto page = openPage(WaterDivision);
    QVERIFY(settled(page.get(), "Dorvik Water Division"));
    auto* info = child<QLabel>(page.get(), "lblSiteInfo");
    // In delete mode a parent with children shows the warning as soon as it has settled.
    QVERIFY(!info->isHidden());
    QCOMPARE(info->text(), parentWarning("Dorvik Water Division"));

    // The refusal comes before any reason is asked: the only dialog is the critical one.
    page->ConfirmAction();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, Kind::Critical);
    QCOMPARE(dialogs->last().text, ParentRefusal);
    QCOMPARE(requestsOut(page.get()), 0);
    QVERIFY(server().requestsTo(DeletePath).isEmpty());

    // A child without children may go; the page then moves to that child.
    emit child<QTreeWidget>(page.get(), "twSiteEntityMapping")->itemClicked(treeItem(page.get(), Kloof), 0);
    QVERIFY(info->isHidden());
    QCOMPARE(page->currentOrganisationID(), Kloof);
    QVERIFY(settled(page.get(), "Kloof Pump Station"));
    QVERIFY(info->isHidden());
}

void TestSiteDelete::refusedUntilTheTreeArrives()
{
    // The tree reply is scripted so that the request stays out; the details and the lists still
    // arrive.
    server().scriptNextReply(EntitiesPath, {200, QByteArray(), 0, true});
    auto page = openPage(Kloof);
    QTRY_COMPARE(child<QLineEdit>(page.get(), "edtSiteName")->text(), QString("Kloof Pump Station"));
    // The one request still out is the tree.
    QTRY_COMPARE(requestsOut(page.get()), 1);
    auto* info = child<QLabel>(page.get(), "lblSiteInfo");
    QVERIFY(!info->isHidden());
    // The label is visible but still holds text the page has not set, because the warning cannot
    // be worked out without the tree.
    QCOMPARE(info->text(), QString("TextLabel"));

    // Without the tree the page cannot rule out children, so it refuses with the same parent
    // message.
    page->ConfirmAction();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().text, ParentRefusal);
    QVERIFY(server().requestsTo(DeletePath).isEmpty());
}

void TestSiteDelete::parentNameIsEscapedInTheWarning()
{
    // A top-level parent whose name holds an ampersand and tags, with ID 4 as its child.
    server().scriptNextReply(EntitiesPath, {200, entitiesReply({{1, "Water & <b>Sewer</b>", 0, true},
                                                                {4, "Ridgeview Reservoir", 1, false}})});
    server().scriptNextReply(DetailPath, {200, detailReply("Water & <b>Sewer</b>")});
    auto page = openPage(1);
    QVERIFY(settled(page.get(), "Water & <b>Sewer</b>"));
    // The label is rich text, so the name must appear HTML-escaped or its tags would render.
    QCOMPARE(child<QLabel>(page.get(), "lblSiteInfo")->text(),
             parentWarning("Water &amp; &lt;b&gt;Sewer&lt;/b&gt;"));
}

void TestSiteDelete::viewModeShowsNoWarning()
{
    // A parent with children, opened in view mode.
    auto page = openPage(WaterDivision, true);
    QVERIFY(settled(page.get(), "Dorvik Water Division"));
    QVERIFY(child<QLabel>(page.get(), "lblSiteInfo")->isHidden());
    // Clicking around the tree works in view mode too, without a warning.
    emit child<QTreeWidget>(page.get(), "twSiteEntityMapping")->itemClicked(treeItem(page.get(), 1), 0);
    QVERIFY(settled(page.get(), "Dorvik Utilities Group"));
    QVERIFY(child<QLabel>(page.get(), "lblSiteInfo")->isHidden());
    // A view never deletes.
    page->ConfirmAction();
    QCOMPARE(dialogs->count(), 0);
    QVERIFY(server().requestsTo(DeletePath).isEmpty());
}

void TestSiteDelete::staleRepliesAreDropped()
{
    // Every lookup of the first load but the tree answers late, and each of them would leave a mark.
    const int late = 300;
    // Each late reply differs from Kloof's default reply: a wrong name, a stale user, a failure
    // and a 500 that would each open a dialog, a red band and a stale log row.
    server().scriptNextReply(DetailPath, {200, detailReply("Stale Site"), late});
    server().scriptNextReply(UsersPath,
                             {200, listReply({user("stale", "stale@x.co.za", "Stale", true)}), late});
    server().scriptNextReply(DevicesPath, {200, failureReply("Stale failure"), late});
    server().scriptNextReply(ReportsPath, {500, QByteArray("boom"), late});
    server().scriptNextReply(NotificationsPath, {200, listReply({band(1, "Stale band", true)}), late});
    server().scriptNextReply(LogPath, {200, listReply({logEntry("Stale", "Stale", "1")}), late});

    auto page = openPage(Ridgeview);
    QTRY_VERIFY(treeItem(page.get(), Kloof));
    emit child<QTreeWidget>(page.get(), "twSiteEntityMapping")->itemClicked(treeItem(page.get(), Kloof), 0);
    QVERIFY(settled(page.get(), "Kloof Pump Station"));

    // A probe answered after every late reply: once it is in, the late ones have had their chance.
    GetOrganisationDetailWorker probe;
    QSignalSpy probed(&probe, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
    server().scriptNextReply(DetailPath, {200, detailReply("Probe"), late * 3});
    GetOrganisationDetailObject request;
    request.setOrganisationID(Kloof);
    probe.SetRequestData(request.toJson());
    probe.SendRequest();
    // The wait is longer than the default five seconds, to cover the 900 ms reply.
    QVERIFY(probed.wait(10000));

    QCOMPARE(dialogs->count(), 0);
    QCOMPARE(child<QLineEdit>(page.get(), "edtSiteName")->text(), QString("Kloof Pump Station"));
    QCOMPARE(page->currentOrganisationID(), Kloof);
    // These are the counts of the default replies for Kloof. The stale users, bands and log rows
    // would each give one row, and the stale reports reply was an error.
    const struct {
        const char* view;
        int rows;
    } expected[] = {{"tbSiteDeleteUsers", 5},
                    {"tbSiteDeleteDevices", 8},
                    {"tbSiteDeleteReports", 1},
                    {"tbSiteDeleteNotifications", 2},
                    {"tbSiteDeleteNotificationsLog", 3}};
    for (const auto& [view, rows] : expected)
        QVERIFY2(table(page.get(), view)->model()->rowCount() == rows, view);
    // The stale band carried the other-site flag, so any red notification row would betray it.
    QVERIFY(redRows(table(page.get(), "tbSiteDeleteNotifications")).isEmpty());

    // Question, request and toast all name the site shown.
    dialogs->answer(QString("Moved"));
    page->ConfirmAction();
    QCOMPARE(dialogs->last().text, reasonLabel("Kloof Pump Station"));
    QTRY_COMPARE(toastTexts(), QStringList{"Successfully deleted Kloof Pump Station."});
    QCOMPARE(server().requestsTo(DeletePath).first().body, deleteBody(Kloof, "Moved"));
}

void TestSiteDelete::refusedUntilTheNewSitesDetailsArrive()
{
    auto page = openPage(Ridgeview);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    // Kloof's detail reply is held so that its request stays out, while the lists and tree for
    // Kloof arrive.
    server().scriptNextReply(DetailPath, {200, QByteArray(), 0, true});
    emit child<QTreeWidget>(page.get(), "twSiteEntityMapping")->itemClicked(treeItem(page.get(), Kloof), 0);
    // Everything but the details of Kloof Pump Station arrives.
    QTRY_COMPARE(requestsOut(page.get()), 1);
    QVERIFY(treeItem(page.get(), Kloof)->isSelected());
    // Kloof has no children, so the warning is hidden and the refusal that follows comes only from
    // the missing details.
    QVERIFY(child<QLabel>(page.get(), "lblSiteInfo")->isHidden());

    page->ConfirmAction();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, Kind::Critical);
    QCOMPARE(dialogs->last().text, DetailsMissing);
    QVERIFY(server().requestsTo(DeletePath).isEmpty());
}

void TestSiteDelete::deleteOutDuringASwitchKeepsItsSite()
{
    auto page = openPage(Kloof);
    QVERIFY(settled(page.get(), "Kloof Pump Station"));

    // The delete answers late; meanwhile the administrator looks at another member of the family.
    server().scriptNextReply(DeletePath, {200, codeReply(0), 1000});
    dialogs->answer(QString("Closed"));
    page->ConfirmAction();
    // Switches to 4 after the delete of 5 has gone out.
    emit child<QTreeWidget>(page.get(), "twSiteEntityMapping")
        ->itemClicked(treeItem(page.get(), Ridgeview), 0);
    QTRY_COMPARE(child<QLineEdit>(page.get(), "edtSiteName")->text(), QString("Ridgeview Reservoir"));
    // The switch finishes first, and no toast exists until the delete answers.
    QVERIFY(toastTexts().isEmpty());
    // The toast names the site that was sent, 5, not the site shown when the reply came.
    QTRY_COMPARE(toastTexts(), QStringList{"Successfully deleted Kloof Pump Station."});
    QCOMPARE(server().requestsTo(DeletePath).first().body, deleteBody(Kloof, "Closed"));
    // Kloof went, not the site shown: the page moves to the top of the family.
    QCOMPARE(page->currentOrganisationID(), 1);
    QVERIFY(settled(page.get(), "Dorvik Utilities Group"));
}

void TestSiteDelete::userSitesDialog_data()
{
    QTest::addColumn<bool>("viewOnly");
    QTest::newRow("delete mode") << false;
    QTest::newRow("view mode") << true;
}

void TestSiteDelete::userSitesDialog()
{
    QFETCH(bool, viewOnly);
    server().scriptNextReply(
        UsersPath,
        {200, listReply({user("u1", "one@x.co.za", "Ridgeview Reservoir", false),
                         user("u2", "two@x.co.za", "Ridgeview Reservoir, Kloof Pump Station", true)})});
    auto page = openPage(Ridgeview, viewOnly);
    // The page is sized and shown so that visualRect gives a real cell and the mouse click lands
    // on it.
    page->resize(1200, 900);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));

    QTableView* users = table(page.get(), "tbSiteDeleteUsers");
    // Row 1 is the user with several sites. Column 2 is a shown column.
    const QRect cell = users->visualRect(users->model()->index(1, 2));
    QVERIFY(cell.isValid());
    // Clicking a user row opens an information dialog in both modes, naming the user's email and
    // listing the sites from the Organisations field.
    QTest::mouseClick(users->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().title, QString("Dorvik Kumbra"));
    QCOMPARE(
        dialogs->last().text,
        QString("two@x.co.za belongs to the folowing site(s):\n Ridgeview Reservoir, Kloof Pump Station"));
}

void TestSiteDelete::notificationLogExport()
{
    // The temporary directory becomes the current directory, so the relative "log.csv" the save
    // dialog answers is written there. The old directory is restored at the end.
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(directory.path()));

    // These rows exercise CSV quoting: embedded double quotes, a comma and a newline in one field,
    // non-ASCII text, an empty message, and a number rather than a string cost.
    server().scriptNextReply(LogPath,
                             {200, listReply({logEntry("Level \"low\"", "Below 1,5 m\nat Kloof", "0.35"),
                                              logEntry("Tëmperature", "", 0.5)})});
    {
        // The page lives only inside this block and is destroyed before the file is read.
        auto page = openPage(Kloof);
        QVERIFY(settled(page.get(), "Kloof Pump Station"));
        dialogs->answer(QString("log.csv"));
        QTest::mouseClick(child<QPushButton>(page.get(), "btnSiteNotificationLogExport"), Qt::LeftButton);
        QCOMPARE(dialogs->last().kind, Kind::SaveFile);
        // For the save dialog the recorded text is its file filter.
        QCOMPARE(dialogs->last().text, QString("CSV Files (*.csv)"));
        QCOMPARE(toastTexts(), QStringList{"Successfully exported table as .CSV."});
    }

    QFile file(directory.filePath("log.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every field is quoted and inner quotes are doubled. The newline stays inside its quoted
    // field, each row ends in "\r\n", text is UTF-8 and the numeric cost is written as 0.5.
    const QByteArray expected =
        "\"Notification\",\"Message\",\"NotificationType\",\"SentTime\",\"DeliveredTime\",\"Recipient\","
        "\"ClickatelResponse\",\"ClickatelMessageCost\"\r\n"
        "\"Level \"\"low\"\"\",\"Below 1,5 m\nat "
        "Kloof\",\"SMS\",\"2025-06-01T10:00:00\",\"2025-06-01T10:00:04\","
        "\"0821234567\",\"Accepted\",\"0.35\"\r\n"
        "\"T\xc3\xabmperature\",\"\",\"SMS\",\"2025-06-01T10:00:00\",\"2025-06-01T10:00:04\",\"0821234567\","
        "\"Accepted\",\"0.5\"\r\n";
    QCOMPARE(file.readAll(), expected);
    file.close();
    QVERIFY(QDir::setCurrent(previous));
}

void TestSiteDelete::setupReportRequest_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("critical");
    QTest::newRow("sent") << QByteArray()
                          << "The notification setup report of Ridgeview Reservoir will be e-mailed to "
                             "admin@dorvik.example."
                          << "";
    QTest::newRow("refused") << failureReply("No report today") << ""
                             << "No report today";
}

void TestSiteDelete::setupReportRequest()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, toast);
    QFETCH(QString, critical);

    // View mode is used because the setup report box is shown only there.
    auto page = openPage(Ridgeview, true);
    QVERIFY(settled(page.get(), "Ridgeview Reservoir"));
    // Only the refusal row replaces the next reply to the setup report path.
    if (!reply.isEmpty())
        server().scriptNextReply(SetupReportPath, {200, reply});
    QTest::mouseClick(child<QPushButton>(page.get(), "btnSiteNotificationReport"), Qt::LeftButton);
    QTRY_COMPARE(server().requestsTo(SetupReportPath).size(), 1);
    // The body carries the site ID and the user email in the same indented form as the other
    // requests.
    QCOMPARE(server().requestsTo(SetupReportPath).first().body,
             QByteArray("{\n    \"OrganisationID\": 4,\n    \"UserEmail\": \"admin@dorvik.example\"\n}\n"));
    // Waits until the report request has been answered before toasts and dialogs are checked.
    QTRY_COMPARE(requestsOut(page.get()), 0);
    QCOMPARE(toastTexts(), toast.isEmpty() ? QStringList() : QStringList{toast});
    QCOMPARE(dialogs->count(Kind::Critical), critical.isEmpty() ? 0 : 1);
    if (!critical.isEmpty())
        QCOMPARE(dialogs->last().text, critical);
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSiteDelete)
#include "tst_sitedelete.moc"
