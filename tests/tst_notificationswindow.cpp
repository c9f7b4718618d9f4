/*
 * Tests the notifications window's list page and its read-only view page against the fixture's
 * local server. Each test reseeds the server, builds a fresh window and waits for all 16 seeded
 * rows. Tests then drive selection and buttons, script the types or detail replies, and read back
 * widget state and recorded requests. The view tests check how one detail reply fills fields,
 * checkboxes and both trees, and how failures are reported. One test reads the edit page's
 * Designer file with an XML reader and checks each widget's class, first caption and the tab
 * order, without building any widget.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/NotificationsWindow.h"
#include "Frontend/notifications/ViewNotificationDetailsWindow.h"
#include "standin/handlers/SeedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to the window at construction, as in every test here.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");

// Canned detail reply for band 102. Its Hysteresis of 1234567 is expected to show as 999999 in the
// view's spin box. The second trigger's upper bound of 2500000 is expected as 2.5e+06, and the
// second severity has no users.
const QByteArray ViewedBand = R"({"Status": true, "Message": "Success", "Info": {"NotificationDetails": {
    "NotificationBandID": 102, "Title": "Reservoir overflow risk", "Message": "Close to overflowing.",
    "Hysteresis": 1234567, "Ignore": 60, "MaxNotifications": 5, "NotificationTypeID": 2,
    "OrganisationID": 4, "Organisation": "Ridgeview Reservoir", "IsEnabled": true,
    "TriggerZones": [
        {"TriggerZoneID": 504, "ParameterID": 1003, "Parameter": "Level", "DeviceName": "Ridgeview Tank",
         "TriggerAbove": 10, "TriggerBelow": 20},
        {"TriggerZoneID": 505, "ParameterID": 1005, "Parameter": "Flow", "DeviceName": "Inlet",
         "TriggerAbove": 0.5, "TriggerBelow": 2500000}],
    "Severities": [
        {"SeverityID": 903, "Level": 1, "Name": "Warning", "NextSeverityID": 904, "CountBeforeNextSeverity": 3,
         "UsersInSeverity": [{"UserID": "u1", "Firstname": "Ann", "Lastname": "Lee"},
                             {"UserID": "u2", "Firstname": "Bo", "Lastname": "Ng"}]},
        {"SeverityID": 904, "Level": 2, "Name": "Critical", "NextSeverityID": 0, "CountBeforeNextSeverity": 0,
         "UsersInSeverity": []}]}}})";

} // namespace

class TestNotificationsWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<NotificationsWindow> window;

    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* stack() const { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }

    // Returns the list row whose column 0 equals the id, or -1 when none does.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    void select(const QList<int>& ids)
    {
        // Clears first, then adds each id's row, so the selection matches the list exactly.
        list()->clearSelection();
        for (int id : ids)
            list()->selectionModel()->select(list()->model()->index(rowOf(id), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Selects one band and clicks View Details. The result is null when no view exists, or when a
    // view exists but is not the stack's current page.
    ViewNotificationDetailsWindow* openView(int id)
    {
        select({id});
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        auto* view = window->findChild<ViewNotificationDetailsWindow*>();
        if (view && stack()->currentWidget() != view)
            return nullptr;
        return view;
    }

private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<NotificationsWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        window->refresh();
        // The seed holds 16 notifications, and every test starts from the full list.
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() == 16);
    }
    void cleanup()
    {
        window.reset();
        dialogs.reset();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Rows cover no selection, one band and two bands; "many" marks the two-band case.
    void buttonsBySelection_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("many");
        QTest::newRow("none") << QList<int>{} << false;
        QTest::newRow("one") << QList<int>{101} << false;
        QTest::newRow("two") << QList<int>{101, 103} << true;
    }
    // New is always enabled. Edit, Delete, Enable/Disable and Cancel Selection need any selection,
    // while View Details needs exactly one band. The swap, move and maintenance buttons stay
    // hidden for every selection.
    void buttonsBySelection()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, many);
        select(ids);
        const bool any = !ids.isEmpty();
        QVERIFY(button(window.get(), "btnDisplayFormNew")->isEnabled());
        QCOMPARE(button(window.get(), "btnDisplayFormEdit")->isEnabled(), any);
        QCOMPARE(button(window.get(), "btnDisplayFormDelete")->isEnabled(), any);
        QCOMPARE(button(window.get(), "btnDisplayFormEnableDisable")->isEnabled(), any);
        QCOMPARE(button(window.get(), "btnDisplayFormCancelSelection")->isEnabled(), any);
        QCOMPARE(button(window.get(), "btnDisplayFormViewDetails")->isEnabled(), any && !many);
        QVERIFY(button(window.get(), "btnDisplayFormEnableDisable")->isVisible());
        for (const char* hidden : {"btnDisplayFormSwap", "btnDisplayFormMove", "btnDisplayFromMaintenace"})
            QVERIFY2(button(window.get(), hidden)->isHidden(), hidden);
    }

    void editRefusesBandsOfTwoSites()
    {
        // Bands 101 and 103 belong to different sites.
        select({101, 103});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Selected notifications have different sites, please perform bulk edit on "
                                "notifications that belong to the same site."));
        // The refusal opens no page: the stack still holds only the list and the action stays
        // disabled.
        QCOMPARE(stack()->currentIndex(), 0);
        QCOMPARE(stack()->count(), 1);
        QVERIFY(!action()->isEnabled());
        // Cancel leaves as usual.
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        QVERIFY(action()->isHidden());

        // Bands of one site are not refused.
        dialogs->clear();
        // Waits for all 16 rows again before reselecting.
        QTRY_VERIFY(list()->model()->rowCount() == 16);
        // Bands 101 and 102 share a site, so opening the editor shows no dialog.
        select({101, 102});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QCOMPARE(dialogs->count(), 0);
    }

    void viewShowsTheBandReadOnly()
    {
        standIn->server().scriptNextReply("/GetNotificationDetail", ScriptedReply{200, ViewedBand});
        ViewNotificationDetailsWindow* view = openView(102);
        QVERIFY(view);
        // The view hides the action button, even though its caption is set to Refresh.
        QVERIFY(action()->isHidden());
        QCOMPARE(action()->text(), QStringLiteral("Refresh"));
        QVERIFY(button(window.get(), "btnDisplayFormCancelAction")->isVisible());
        QTRY_COMPARE(child<QLineEdit>(view, "edtNotificationTitle")->text(),
                     QStringLiteral("Reservoir overflow risk"));
        // The detail was asked for after the types, with the band's id and no token.
        QCOMPARE(standIn->server().requests().at(standIn->server().requests().size() - 2).path,
                 QStringLiteral("/GetNotificationTypes"));
        const RecordedRequest detail = standIn->server().requestsTo("/GetNotificationDetail").constLast();
        // The body is exactly the indented JSON of the band id, with a trailing newline.
        QCOMPARE(detail.body, QByteArray("{\n    \"NotificationBandID\": 102\n}\n"));
        QVERIFY(!detail.hasHeader("JWT"));

        QCOMPARE(child<QLineEdit>(view, "edtNotificationMessage")->text(),
                 QStringLiteral("Close to overflowing."));
        QCOMPARE(child<QComboBox>(view, "cbNotificationSite")->currentText(),
                 QStringLiteral("Ridgeview Reservoir"));
        // 1234567 is clamped to 999999, the largest value the spin box accepts.
        QCOMPARE(child<QSpinBox>(view, "sbNotificationHysteresis")->value(), 999999);
        QCOMPARE(child<QSpinBox>(view, "sbNotificationIgnore")->value(), 60);
        QCOMPARE(child<QSpinBox>(view, "sbNotificationMax")->value(), 5);
        const QList<QCheckBox*> types{child<QCheckBox>(view, "chbNotificationType1"),
                                      child<QCheckBox>(view, "chbNotificationType2"),
                                      child<QCheckBox>(view, "chbNotificationType3")};
        // Checkbox captions come from the types reply in order, and only type 2 is checked.
        QCOMPARE(types.at(0)->text(), QStringLiteral("Email"));
        QCOMPARE(types.at(1)->text(), QStringLiteral("SMS"));
        QCOMPARE(types.at(2)->text(), QStringLiteral("MobileApp"));
        QVERIFY(!types.at(0)->isChecked() && types.at(1)->isChecked() && !types.at(2)->isChecked());
        for (QWidget* input : std::initializer_list<QWidget*>{
                 types.at(0), types.at(1), types.at(2), child<QLineEdit>(view, "edtNotificationTitle"),
                 child<QComboBox>(view, "cbNotificationSite"), child<QSpinBox>(view, "sbNotificationMax")})
            QVERIFY(!input->isEnabled());

        auto* triggers = child<QTreeWidget>(view, "twNotificationTriggers");
        QCOMPARE(triggers->topLevelItemCount(), 2);
        QCOMPARE(triggers->topLevelItem(0)->text(0), QStringLiteral("Ridgeview Tank | Level"));
        // Each trigger shows as "above <= x <= below"; 2500000 is formatted in exponent form.
        QCOMPARE(triggers->topLevelItem(0)->text(1), QStringLiteral("10 <= x <= 20"));
        QCOMPARE(triggers->topLevelItem(1)->text(1), QStringLiteral("0.5 <= x <= 2.5e+06"));
        QCOMPARE(triggers->headerItem()->text(1), QStringLiteral("Trigger:"));
        // Only the first two trigger columns are visible.
        for (int column = 2; column < 6; ++column)
            QVERIFY(triggers->isColumnHidden(column));

        auto* severities = child<QTreeWidget>(view, "twNotificationSeverities");
        QCOMPARE(severities->topLevelItemCount(), 2);
        QTreeWidgetItem* warning = severities->topLevelItem(0);
        QCOMPARE(warning->text(0), QStringLiteral("Warning"));
        // Column 1 shows CountBeforeNextSeverity, 3 here.
        QCOMPARE(warning->text(1), QStringLiteral("3"));
        QCOMPARE(warning->childCount(), 2);
        QCOMPARE(warning->child(1)->text(0), QStringLiteral("Bo Ng"));
        // Users are child items named "first last", with their UserID in column 4.
        QCOMPARE(warning->child(1)->text(4), QStringLiteral("u2"));
        // A severity with users is expanded, and a severity without users has no children.
        QVERIFY(warning->isExpanded());
        QCOMPARE(severities->topLevelItem(1)->childCount(), 0);
        QCOMPARE(severities->headerItem()->text(0), QStringLiteral("Name of Severity & Users:"));
        QCOMPARE(dialogs->count(), 0);

        // Cancel closes the view.
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        // Cancel returns the stack to the list, and the view is then deleted.
        QCOMPARE(stack()->currentIndex(), 0);
        QTRY_VERIFY(!window->findChild<ViewNotificationDetailsWindow*>());
    }

    void viewWithFewerTypesAndAnUnknownType()
    {
        // Two types only: the third box is hidden, and a band of type 0 matches no empty slot.
        standIn->server().scriptNextReply(
            "/GetNotificationTypes",
            ScriptedReply{
                200, R"({"Status": true, "Message": "", "Info": [{"NotificationTypeID": 1, "Type": "Email"},
                                                                           {"NotificationTypeID": 2, "Type": "SMS"}]})"});
        // The detail carries only a Title, so no NotificationTypeID is given.
        standIn->server().scriptNextReply(
            "/GetNotificationDetail",
            ScriptedReply{
                200, R"({"Status": true, "Message": "", "Info": {"NotificationDetails": {"Title": "T"}}})"});
        ViewNotificationDetailsWindow* view = openView(101);
        QTRY_COMPARE(child<QLineEdit>(view, "edtNotificationTitle")->text(), QStringLiteral("T"));
        QVERIFY(child<QCheckBox>(view, "chbNotificationType3")->isHidden());
        QVERIFY(!child<QCheckBox>(view, "chbNotificationType2")->isHidden());
        for (const char* name : {"chbNotificationType1", "chbNotificationType2", "chbNotificationType3"})
            QVERIFY(!child<QCheckBox>(view, name)->isChecked());
    }

    void viewFailures_data()
    {
        // Columns: the path to fail, its status, its body, the expected critical text, and how
        // many detail requests should be made.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("details");
        QTest::newRow("types refused")
            << "/GetNotificationTypes" << 200 << QByteArray(R"({"Status": false, "Message": "No types."})")
            << "No types.\r\n"
            << 0;
        // A failed types list stops the view before any detail is asked for, so the detail count
        // is 0.
        QTest::newRow("types 500") << "/GetNotificationTypes" << 500 << QByteArray()
                                   << "Status: Internal server error." << 0;
        // Here the types load fine and only the detail is refused, so one detail request is made;
        // the message is expected without a trailing line break.
        QTest::newRow("detail refused")
            << "/GetNotificationDetail" << 200 << QByteArray(R"({"Status": false, "Message": "Gone."})")
            << "Gone." << 1;
    }
    void viewFailures()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QFETCH(int, details);
        standIn->server().scriptNextReply(path, ScriptedReply{status, reply});
        ViewNotificationDetailsWindow* view = openView(101);
        QVERIFY(view);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, text);
        // After any of these failures the title stays empty.
        QCOMPARE(child<QLineEdit>(view, "edtNotificationTitle")->text(), QString());
        // Lets queued events run so a late detail request would be counted.
        QTest::qWait(0);
        QCOMPARE(standIn->server().requestsTo("/GetNotificationDetail").size(), details);
    }

    // The edit page's Designer form, as the edit page and its editors will find it: every widget with its
    // kind and caption, and the tab order.
    void editFormAsDesigned()
    {
        // QFINDTESTDATA locates the .ui file relative to the test source.
        QFile file(QFINDTESTDATA("../Frontend/notifications/EditNotificationWindow.ui"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QHash<QString, QString> kinds;
        QHash<QString, QString> captions;
        QStringList tabs;
        // Stack of the widget names currently open, so that properties are credited to the
        // innermost widget.
        QStringList open;
        QString property;
        // Strings inside column elements are tree headers, not widget captions, so they are
        // skipped.
        bool inColumn = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"widget") {
                open.append(xml.attributes().value("name").toString());
                kinds.insert(open.last(), xml.attributes().value("class").toString());
            } else if (xml.isEndElement() && xml.name() == u"widget") {
                open.removeLast();
            } else if (xml.name() == u"column") {
                // Entering a column sets this flag and leaving it clears it.
                inColumn = xml.isStartElement();
            } else if (xml.isStartElement() && xml.name() == u"property") {
                property = xml.attributes().value("name").toString();
            } else if (xml.isStartElement() && xml.name() == u"string" && !open.isEmpty() && !inColumn &&
                       (property == u"text" || property == u"title") && !captions.contains(open.last())) {
                captions.insert(open.last(), xml.readElementText());
            } else if (xml.isStartElement() && xml.name() == u"tabstop") {
                // Tab stops are collected in file order, which is the tab order.
                tabs.append(xml.readElementText());
            }
        }
        QVERIFY(!xml.hasError());
        const QList<std::tuple<QString, QString, QString>> expected{
            {"groupBox", "QGroupBox", "Notification Details"},
            {"cbNotificationSite", "QComboBox", ""},
            {"edtNotificationTitle", "QLineEdit", ""},
            {"edtNotificationMessage", "QLineEdit", ""},
            {"label_4", "QLabel", "Hysteresis Period (min);"},
            {"sbNotificationHysteresis", "QSpinBox", ""},
            {"sbNotificationIgnore", "QSpinBox", ""},
            {"sbNotificationMax", "QSpinBox", ""},
            {"label_16", "QLabel", "Notification Type:"},
            {"chbNotificationType1", "QCheckBox", "CheckBox"},
            {"chbNotificationType2", "QCheckBox", "CheckBox"},
            {"chbNotificationType3", "QCheckBox", "CheckBox"},
            {"gbNotificationEditTriggers", "QGroupBox", "Triggers"},
            {"cbNotificationDeviceSite", "QComboBox", ""},
            {"cbNotificationDevice", "QComboBox", ""},
            {"cbNotificationParameter", "QComboBox", ""},
            {"sbNotificationTriggerABove", "QDoubleSpinBox", ""},
            {"sbNotificationTriggerBelow", "QDoubleSpinBox", ""},
            {"btnNotificationAddTrigger", "QPushButton", "  Add Trigger   "},
            {"twNotificationTriggers", "QTreeWidget", ""},
            {"btnNotificationRemoveTrigger", "QPushButton", "Remove"},
            {"gbNotificationSeveritiesEdit", "QGroupBox", "Severity"},
            {"edtNotificationSeverityName", "QLineEdit", ""},
            {"tbNotificationUsers", "QTableView", ""},
            {"sbNotificationSeverityCount", "QSpinBox", ""},
            {"btnNotificationAddSeverity", "QPushButton", "   Add Severity  "},
            {"label_22", "QLabel", "(Prioritised from low to high, top to bottom)"},
            {"twNotificationSeverities", "QTreeWidget", ""},
            {"btnNotificationRemoveSeverity", "QPushButton", "    Remove     "},
            {"btnNotificationUp", "QPushButton", "Up"},
            {"btnNotificationDown", "QPushButton", "Down"},
            {"btnNotificationModifySeverity", "QPushButton", "Modify"},
        };
        for (const auto& [name, kind, caption] : expected) {
            QCOMPARE(kinds.value(name), kind);
            QCOMPARE(captions.value(name), caption);
        }
        // Exactly one widget has the caption "Severities: ".
        QCOMPARE(captions.values().count(QStringLiteral("Severities: ")), 1);
        // The tab order has 26 stops, running from the site combo box to the Modify button.
        QCOMPARE(tabs.size(), 26);
        QCOMPARE(tabs.first(), QStringLiteral("cbNotificationSite"));
        QCOMPARE(tabs.last(), QStringLiteral("btnNotificationModifySeverity"));
    }

    void aRefreshClosesTheOpenPage()
    {
        QVERIFY(openView(101));
        // A refresh closes any open page: the stack returns to the list and the view is deleted.
        window->refresh();
        QCOMPARE(stack()->currentIndex(), 0);
        QTRY_VERIFY(!window->findChild<ViewNotificationDetailsWindow*>());
    }
};

// The generated main creates the application and runs every private slot as a test; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestNotificationsWindow)
#include "tst_notificationswindow.moc"
