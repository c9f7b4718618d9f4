#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/NewNotificationsWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <utility>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to the window, and expected back as UserEmail in every create body.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");
const QString Create = QStringLiteral("/CreateNotification");
const QString Users = QStringLiteral("/GetUsersInOrganisation");
// Two users with the same display name; only these ids tell them apart in the trees and the
// bodies.
const QString Kagiso = QStringLiteral("a476a2e3-228a-52b1-a356-0cdcbfabebba");
const QString OtherKagiso = QStringLiteral("c3a1e0d4-5b7f-5e2a-9c61-4d8f2b7a9e13");
// The third user, the only member of the Critical severity in fillPage.
const QString Lwazi = QStringLiteral("4e8884cd-2a7f-5709-8f50-150ff7b31346");

// Records, with every box, the toasts open and the creates received at that moment.
class OrderedDialogs : public ScriptedDialogs
{
public:
    // Holds the server by reference, so the server must outlive the recorder; cleanup drops the
    // recorder long before the fixture goes.
    explicit OrderedDialogs(StandInServer& server)
        : server(server)
    {
    }
    // Records one critical box, with the toasts shown and the creates received at the instant it
    // opened, so a test can prove a box came between two creates.
    struct Moment {
        QString text;
        QStringList toasts;
        int creates;
    };
    QList<Moment> moments;

    // Takes the snapshot before delegating, so the moment reflects the state at the box.
    // Information boxes are not overridden and leave moments untouched.
    void critical(const QString& title, const QString& text) override
    {
        moments.append({text, toastTexts(), int(server.requestsTo(Create).size())});
        ScriptedDialogs::critical(title, text);
    }

private:
    StandInServer& server;
};

// Returns the texts of the recorded dialogs in the order they were shown.
QStringList texts(const QList<ScriptedDialogs::Shown>& shown)
{
    QStringList result;
    for (const ScriptedDialogs::Shown& dialog : shown)
        result.append(dialog.text);
    return result;
}

// QTreeWidgetItemIterator walks depth first, so each severity row is followed by its user rows.
// For example, Warning with two users and then Critical with one gives five entries.
QStringList treeTexts(QTreeWidget* tree, int column)
{
    QStringList result;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        result.append((*it)->text(column));
    return result;
}

// The create body as the page writes it; severities is the indented "Severities" array.
QByteArray createBody(int typeID, const QString& severities)
{
    // The first arg fills %1 and the second %2. The severities text goes in verbatim, so its
    // indentation must already match its depth. Keys are alphabetical, indented by four spaces and
    // followed by a trailing newline, as an indented QJsonDocument writes them. Title appears
    // trimmed although fillPage types it with spaces around it.
    return QStringLiteral(R"({
    "NotificationObject": {
        "Hysteresis": 5,
        "Ignore": 4,
        "MaxNotifications": 3,
        "Message": "Freezer above 8 degrees",
        "NotificationTypeID": %1,
        "Severities": %2,
        "Title": "Parkside freezer warm",
        "TriggerZones": [
            {
                "ParameterID": 1100,
                "TriggerAbove": 2.5,
                "TriggerBelow": 8
            },
            {
                "ParameterID": 1107,
                "TriggerAbove": -0.25,
                "TriggerBelow": 0.1
            }
        ]
    },
    "Reason": "New Notification",
    "UserEmail": "admin@dorvik.demo"
}
)")
        .arg(typeID)
        .arg(severities)
        .toUtf8();
}

// Builds one severity object as it appears inside Severities, keys in alphabetical order; e.g.
// severity(1, "Critical", 0, {id}) gives count 0, level 1 and one UsersInSeverity entry. Users
// appear in the order given, so callers pass them in table order.
QString severity(int level, const QString& name, int count, const QStringList& users)
{
    QStringList members;
    for (const QString& user : users)
        members.append(QStringLiteral("                    {\n"
                                      "                        \"UserID\": \"%1\"\n"
                                      "                    }")
                           .arg(user));
    // %3 and %4 are filled in one call, so text inside the name or the member list is not
    // rescanned for placeholders.
    return QStringLiteral("            {\n"
                          "                \"CountBeforeNextSeverity\": %1,\n"
                          "                \"Level\": %2,\n"
                          "                \"Name\": \"%3\",\n"
                          "                \"UsersInSeverity\": [\n%4\n"
                          "                ]\n"
                          "            }")
        .arg(count)
        .arg(level)
        .arg(name, members.join(QStringLiteral(",\n")));
}

QString severities(const QStringList& entries)
{
    // Joins the severity objects into one array, with the closing bracket indented eight spaces to
    // line up under the Severities key.
    return QStringLiteral("[\n") + entries.join(QStringLiteral(",\n")) + QStringLiteral("\n        ]");
}

} // namespace

class TestNewNotificationsWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<OrderedDialogs> dialogs;
    // Owns the window. The page is a child found with findChild, so destroying the window destroys
    // the page too.
    std::unique_ptr<NotificationsWindow> window;
    // Borrowed pointer, set by openNew and cleared in cleanup once the window is gone.
    NewNotificationsWindow* page = nullptr;
    // The server's handlers as first installed, restored after every test so that replacements
    // made by failFirstOfType2 or userAlreadyAssigned do not carry into the next test.
    StandInServer::Handler createHandler;
    StandInServer::Handler usersHandler;

    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    // Looks up widgets inside the page by object name; openNew must already have set page.
    template <typename T> T* on(const char* name) const { return child<T>(page, name); }
    // Each severity tab, numbered 1 to 3, has its own tree and its own tick box, named by that
    // number.
    QTreeWidget* tree(int tab) const
    {
        return child<QTreeWidget>(page, qPrintable(QStringLiteral("twTab%1NotificationSeverities").arg(tab)));
    }
    QCheckBox* enabledBox(int tab) const
    {
        return child<QCheckBox>(page, qPrintable(QStringLiteral("chbTab%1Notifications").arg(tab)));
    }
    QPushButton* tabButton(int tab, const char* role) const
    {
        QString name = QStringLiteral("btnTab%1Notification%2").arg(tab).arg(QLatin1String(role));
        // Tab 1's Up button is named btnTab1NotificationUP, so the generated name is replaced in
        // that case only.
        if (tab == 1 && name.endsWith(u"Up"))
            name = QStringLiteral("btnTab1NotificationUP");
        return child<QPushButton>(page, qPrintable(name));
    }

    // Clicks New, finds the page and waits for its site list to fill; returns false if no page
    // appeared or the wait timed out.
    bool openNew()
    {
        QTest::mouseClick(button(window.get(), "btnDisplayFormNew"), Qt::LeftButton);
        page = window->findChild<NewNotificationsWindow*>();
        return page && QTest::qWaitFor([&] { return on<QComboBox>("cbNotificationSite")->count() > 0; });
    }

    // The first tab's box becomes enabled only after the notification types load; missingTypes
    // relies on this when it leaves the types unanswered.
    bool waitForTypes()
    {
        return QTest::qWaitFor([&] { return enabledBox(1)->isEnabled(); });
    }

    // setCurrentIndex does not emit activated, which only user interaction raises, so the signal
    // is emitted by hand. The QTRY then waits for the site's users and devices to load.
    void chooseSite(const QString& name)
    {
        auto* site = on<QComboBox>("cbNotificationSite");
        const int row = site->findText(name);
        // A failing QVERIFY here returns from this helper only; the test is already marked failed
        // by then.
        QVERIFY(row >= 0);
        site->setCurrentIndex(row);
        emit site->activated(row);
        auto* users = on<QTableView>("tbNotificationUsers");
        QTRY_VERIFY(users->model() && users->model()->rowCount() > 0 &&
                    on<QComboBox>("cbNotificationDevice")->count() > 0);
    }

    // Picks a device, waits for its parameters to load, sets the bounds and adds the zone. lower
    // goes into the TriggerABove box and upper into TriggerBelow, so (2.5, 8) becomes TriggerAbove
    // 2.5 and TriggerBelow 8 in the body.
    void addZone(const QString& device, const QString& parameter, double lower, double upper)
    {
        auto* devices = on<QComboBox>("cbNotificationDevice");
        auto* parameters = on<QComboBox>("cbNotificationParameter");
        const int row = devices->findText(device);
        QVERIFY(row >= 0);
        devices->setCurrentIndex(row);
        emit devices->activated(row);
        QTRY_VERIFY(parameters->findText(parameter) >= 0);
        parameters->setCurrentIndex(parameters->findText(parameter));
        on<QDoubleSpinBox>("sbNotificationTriggerABove")->setValue(lower);
        on<QDoubleSpinBox>("sbNotificationTriggerBelow")->setValue(upper);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddTrigger"), Qt::LeftButton);
    }

    // Selects the users table's rows of these UserIDs, in the table's order.
    void selectUsers(const QStringList& ids)
    {
        auto* users = on<QTableView>("tbNotificationUsers");
        // Clearing first stops an earlier selection from leaking into this severity.
        users->clearSelection();
        for (int row = 0; row < users->model()->rowCount(); ++row) {
            // Column 0 holds the UserID, and every row with a listed id is selected, so an id that
            // the table holds twice selects both rows.
            if (ids.contains(users->model()->index(row, 0).data().toString()))
                users->selectionModel()->select(users->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // The UserIDs of the table in its order, of those given.
    QStringList inTableOrder(const QStringList& ids)
    {
        QStringList ordered;
        auto* users = on<QTableView>("tbNotificationUsers");
        // Selection follows table order, so expected bodies must list users in this order, not in
        // the order a test names them.
        for (int row = 0; row < users->model()->rowCount(); ++row) {
            const QString id = users->model()->index(row, 0).data().toString();
            if (ids.contains(id))
                ordered.append(id);
        }
        return ordered;
    }

    // Fills the severity inputs and clicks Add; which trees take the severity is the page's
    // choice, and the tests check it tab by tab.
    void addSeverity(const QString& name, int count, const QStringList& users)
    {
        on<QLineEdit>("edtNotificationSeverityName")->setText(name);
        on<QSpinBox>("sbNotificationSeverityCount")->setValue(count);
        selectUsers(users);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddSeverity"), Qt::LeftButton);
    }

    // Clicks a row of a tab's tree with that tab shown.
    void clickRow(int tab, QTreeWidgetItem* item)
    {
        // The tab index is the tab number minus one. setCurrentItem does not raise itemClicked, so
        // the signal is emitted to run the page's row handler.
        on<QTabWidget>("tabNotificationsSeverities")->setCurrentIndex(tab - 1);
        tree(tab)->setCurrentItem(item);
        emit tree(tab)->itemClicked(item, 0);
    }

    // The page filled as a user would: details, two zones, Warning (both Kagiso Molefe) and Critical in
    // every tab, then Warning taken out of tab 3.
    void fillPage()
    {
        QVERIFY(openNew());
        QVERIFY(waitForTypes());
        // The spaces around the title are typed on purpose; the body must show the title trimmed.
        on<QLineEdit>("edtNotificationTitle")->setText(" Parkside freezer warm ");
        on<QLineEdit>("edtNotificationMessage")->setText("Freezer above 8 degrees");
        on<QSpinBox>("sbNotificationHysteresis")->setValue(5);
        on<QSpinBox>("sbNotificationIgnore")->setValue(4);
        on<QSpinBox>("sbNotificationMax")->setValue(3);
        chooseSite(QStringLiteral("Parkside Mall"));
        addZone(QStringLiteral("Parkside Temp 1"), QStringLiteral("Temperature"), 2.5, 8);
        addZone(QStringLiteral("Parkside Level 1"), QStringLiteral("Water Level"), -0.25, 0.1);
        // Warning, with count 2, goes in first and Critical, with count 0, second, so Warning is
        // the first top-level row of each tree.
        addSeverity(QStringLiteral("Warning"), 2, {Kagiso, OtherKagiso});
        addSeverity(QStringLiteral("Critical"), 0, {Lwazi});
        // Checked before the removal, so that a refusal raised while adding severities fails here.
        QCOMPARE(dialogs->count(), 0);
        // Removing Warning from tab 3 leaves Critical alone there, which becomes level 1 in that
        // tab's body.
        clickRow(3, tree(3)->topLevelItem(0));
        QTest::mouseClick(tabButton(3, "RemoveSeverity"), Qt::LeftButton);
    }

    // Reads each create's NotificationTypeID as text, giving 0 for a body without one, so a
    // sequence compares as e.g. {"1", "2", "3"}.
    QStringList typesOf(const QList<RecordedRequest>& requests)
    {
        QStringList types;
        for (const RecordedRequest& request : requests)
            types.append(QString::number(
                request.json().value("NotificationObject").toObject().value("NotificationTypeID").toInt()));
        return types;
    }

    // The create handler, answering the first request of type 2 with this reply instead.
    void failFirstOfType2(const StandInReply& failure)
    {
        // Wraps whichever create handler is installed, so that only one request is diverted;
        // QVERIFY fails if no handler exists.
        const StandInServer::Handler real = standIn->server().handler(Create);
        QVERIFY(real);
        // The lambda is not mutable, so the flag lives behind a shared pointer, which every copy
        // of the handler also sees.
        auto done = std::make_shared<bool>(false);
        standIn->server().setHandler(Create, [real, failure, done](const RecordedRequest& request) {
            const int type =
                request.json().value("NotificationObject").toObject().value("NotificationTypeID").toInt();
            // Only the first type-2 request fails; a later resubmit of type 2 goes to the real
            // handler.
            if (type == 2 && !*done) {
                *done = true;
                return failure;
            }
            return real(request);
        });
    }

private slots:
    void initTestCase()
    {
        // Captures the original handlers once, before any test replaces them; toasts stay held for
        // the whole run and are released in cleanupTestCase.
        standIn = std::make_unique<StandInFixture>();
        createHandler = standIn->server().handler(Create);
        usersHandler = standIn->server().handler(Users);
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Reloading the seed gives every test the same data, without the bands an earlier test
        // created.
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        dialogs = std::make_unique<OrderedDialogs>(standIn->server());
        window = std::make_unique<NotificationsWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        window->refresh();
        auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
        // Waiting for the list ensures the window has loaded before a test clicks New.
        QTRY_VERIFY(list->model() && list->model()->rowCount() > 0);
    }
    void cleanup()
    {
        // Resetting the window also deletes the page, so the borrowed page pointer is cleared
        // straight after.
        window.reset();
        page = nullptr;
        dialogs.reset();
        standIn->server().setHandler(Create, createHandler);
        standIn->server().setHandler(Users, usersHandler);
        // Each test must end with no toast left and no override cursor, whichever path its creates
        // took.
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Three types, the second refused: its box comes between the two toasts, and the third is sent only
    // after the box. The created tabs stay closed; the next submit sends only the second type.
    void partialFailureThenOnlyTheFailedType()
    {
        // Type 2's first create comes back as a success envelope whose Info carries Status 7; the
        // page shows this as a duplicate-name box for SMS.
        failFirstOfType2(
            StandInServer::envelope(true, QStringLiteral("Success"), QJsonObject{{"Status", 7}}));
        fillPage();
        // The tabs are Email, SMS and MobileApp, matching types 1, 2 and 3 in the toasts.
        QCOMPARE(on<QTabWidget>("tabNotificationsSeverities")->tabText(1), QStringLiteral("SMS"));
        for (int tab = 1; tab <= 3; ++tab)
            QVERIFY(enabledBox(tab)->isChecked());
        // The two users of one name are both kept, told apart by their ids.
        QCOMPARE(treeTexts(tree(1), 0),
                 QStringList({"Warning", "Kagiso Molefe", "Kagiso Molefe", "Critical", "Lwazi Cele"}));
        const QStringList kagisos = inTableOrder({Kagiso, OtherKagiso});
        QCOMPARE(kagisos.size(), 2);
        // Column 4 holds the user id and is empty on severity rows.
        QCOMPARE(treeTexts(tree(2), 4), QStringList({"", kagisos[0], kagisos[1], "", Lwazi}));
        QCOMPARE(treeTexts(tree(3), 0), QStringList({"Critical", "Lwazi Cele"}));

        QSignalSpy completed(page, &NewNotificationsWindow::ActionComplete);
        QTest::mouseClick(action(), Qt::LeftButton);
        // One save at a time: a press while a create is out sends nothing.
        QTest::mouseClick(action(), Qt::LeftButton);
        // Two toasts appear, because Email and MobileApp succeeded while SMS did not.
        QTRY_COMPARE(toastTexts().size(), 2);
        QCOMPARE(toastTexts(), QStringList({"Email: Notification(s) created successfully.",
                                            "MobileApp: Notification(s) created successfully."}));
        // The one critical box opened after the Email toast and after two creates, so the third
        // create waited until the box was dismissed.
        QCOMPARE(dialogs->moments.size(), 1);
        QCOMPARE(dialogs->moments[0].text, QStringLiteral("SMS: Severity names must be unique."));
        QCOMPARE(dialogs->moments[0].toasts, QStringList({"Email: Notification(s) created successfully."}));
        QCOMPARE(dialogs->moments[0].creates, 2);
        QCOMPARE(typesOf(standIn->server().requestsTo(Create)), QStringList({"1", "2", "3"}));
        // A failed type keeps ActionComplete from firing, so the page stays open.
        QCOMPARE(completed.count(), 0);

        // Bodies 1 and 2 share the same severities; body 3 holds Critical alone, renumbered to
        // level 1.
        const QString warningAndCritical =
            severities({severity(1, "Warning", 2, kagisos), severity(2, "Critical", 0, {Lwazi})});
        const QList<RecordedRequest> first = standIn->server().requestsTo(Create);
        QCOMPARE(first[0].body, createBody(1, warningAndCritical));
        QCOMPARE(first[1].body, createBody(2, warningAndCritical));
        QCOMPARE(first[2].body, createBody(3, severities({severity(1, "Critical", 0, {Lwazi})})));

        // Types created successfully are unticked and locked, which leaves only SMS to resend.
        for (int tab : {1, 3}) {
            QVERIFY(!enabledBox(tab)->isChecked());
            QVERIFY(!enabledBox(tab)->isEnabled());
            QVERIFY(!tree(tab)->isEnabled());
        }
        QVERIFY(enabledBox(2)->isChecked());
        QVERIFY(tree(2)->isEnabled());

        // Add Severity goes only to the open tab; moving it up renumbers the levels.
        addSeverity(QStringLiteral("Standby"), 5, {Lwazi});
        // Still only the box from the failure: adding Standby raised nothing new.
        QCOMPARE(dialogs->count(), 1);
        QVERIFY(!enabledBox(1)->isChecked() && !enabledBox(3)->isChecked());
        QCOMPARE(treeTexts(tree(1), 0),
                 QStringList({"Warning", "Kagiso Molefe", "Kagiso Molefe", "Critical", "Lwazi Cele"}));
        QCOMPARE(treeTexts(tree(3), 0), QStringList({"Critical", "Lwazi Cele"}));
        // Tree 2's top-level rows are Warning, Critical and Standby. Moving Standby up gives
        // Warning level 1, Standby level 2 and Critical level 3.
        clickRow(2, tree(2)->topLevelItem(2));
        QTest::mouseClick(tabButton(2, "Up"), Qt::LeftButton);

        // The resubmit sends only type 2, making four creates in all.
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(completed.count(), 1);
        const QList<RecordedRequest> all = standIn->server().requestsTo(Create);
        QCOMPARE(typesOf(all), QStringList({"1", "2", "3", "2"}));
        QCOMPARE(all[3].body, createBody(2, severities({severity(1, "Warning", 2, kagisos),
                                                        severity(2, "Standby", 5, {Lwazi}),
                                                        severity(3, "Critical", 0, {Lwazi})})));
        QCOMPARE(toastTexts().last(), QStringLiteral("SMS: Notification(s) created successfully."));
        QCOMPARE(dialogs->count(), 1);
        // Completion closes the page.
        QTRY_VERIFY(!window->findChild<NewNotificationsWindow*>());

        // The list shows the three new bands.
        auto* list = child<QTableView>(window.get(), "tbDisplayFormAll");
        // Column 1 of the list holds the title; one band was created per type.
        QTRY_COMPARE(list->model()
                         ->match(list->model()->index(0, 1), Qt::DisplayRole, "Parkside freezer warm", -1,
                                 Qt::MatchExactly)
                         .size(),
                     3);
    }

    // Every refusal of the page is an information box with its exact text, and nothing is sent.
    void refusals_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("message") << "message" << QStringList{"Please fill in a Notification Message"};
        QTest::newRow("title") << "title" << QStringList{"Please fill in a Notification Title"};
        QTest::newRow("no type") << "noType" << QStringList{"Please enable a notification type."};
        QTest::newRow("no zones") << "noZones" << QStringList{"Please add notification trigger zones."};
        QTest::newRow("empty tab") << "emptyTab"
                                   << QStringList{" Please add severities to SMS notification type."};
        QTest::newRow("severity without users")
            << "noUsers"
            << QStringList{"Please add users to all severities for notification type: MobileApp"};
        // A repeated name is refused once per tab, and each box is prefixed with its tab number.
        QTest::newRow("same name") << "sameName"
                                   << QStringList{"1: There is allready a severity named Critical",
                                                  "2: There is allready a severity named Critical",
                                                  "3: There is allready a severity named Critical"};
        // Critical and Final both have count 0. After fillPage removes the last row from tabs 1
        // and 3, only tab 2 still holds Critical, so only tab 2 refuses.
        QTest::newRow("second final in tab 2")
            << "finalInTab2" << QStringList{"2: There is allready a final severity."};
    }

    void refusals()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        fillPage();
        // Scenarios refused while adding a severity skip the submit.
        bool submit = true;
        if (scenario == u"message") {
            on<QLineEdit>("edtNotificationMessage")->clear();
        } else if (scenario == u"title") {
            on<QLineEdit>("edtNotificationTitle")->clear();
        } else if (scenario == u"noType") {
            for (int tab = 1; tab <= 3; ++tab)
                enabledBox(tab)->setChecked(false);
        } else if (scenario == u"noZones") {
            auto* zones = on<QTreeWidget>("twNotificationTriggers");
            for (int i = 0; i < 2; ++i) {
                // Both zones are removed by selecting and removing the first row twice.
                emit zones->itemClicked(zones->topLevelItem(0), 0);
                QTest::mouseClick(on<QPushButton>("btnNotificationRemoveTrigger"), Qt::LeftButton);
            }
        } else if (scenario == u"emptyTab") {
            for (int i = 0; i < 2; ++i) {
                // Removing the top row twice empties tab 2, which is SMS.
                clickRow(2, tree(2)->topLevelItem(0));
                QTest::mouseClick(tabButton(2, "RemoveSeverity"), Qt::LeftButton);
            }
        } else if (scenario == u"noUsers") {
            // Selects Critical's only user in tab 3 and removes it, leaving a MobileApp severity
            // with no users.
            clickRow(3, tree(3)->topLevelItem(0)->child(0));
            QTest::mouseClick(tabButton(3, "RemoveSeverity"), Qt::LeftButton);
        } else if (scenario == u"sameName") {
            submit = false;
            addSeverity(QStringLiteral("Critical"), 4, {Lwazi});
        } else if (scenario == u"finalInTab2") {
            // Only tab 2 keeps its final severity: the new one is refused there and lands in 1 and 3.
            for (int tab : {1, 3}) {
                const int last = tree(tab)->topLevelItemCount() - 1;
                clickRow(tab, tree(tab)->topLevelItem(last));
                QTest::mouseClick(tabButton(tab, "RemoveSeverity"), Qt::LeftButton);
            }
            submit = false;
            addSeverity(QStringLiteral("Final"), 0, {Kagiso});
            QCOMPARE(treeTexts(tree(1), 0),
                     QStringList({"Warning", "Kagiso Molefe", "Kagiso Molefe", "Final", "Kagiso Molefe"}));
            QCOMPARE(treeTexts(tree(3), 0), QStringList({"Final", "Kagiso Molefe"}));
            QCOMPARE(treeTexts(tree(2), 0),
                     QStringList({"Warning", "Kagiso Molefe", "Kagiso Molefe", "Critical", "Lwazi Cele"}));
        }
        if (submit)
            QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(texts(dialogs->shown()), expected);
        for (const ScriptedDialogs::Shown& shown : dialogs->shown()) {
            QCOMPARE(shown.kind, Kind::Information);
            QCOMPARE(shown.title, QStringLiteral("Dorvik Kumbra"));
        }
        // The inputs are cleared once every tree has had its turn.
        QVERIFY(on<QLineEdit>("edtNotificationSeverityName")->text().isEmpty() || submit);
        // Lets queued events run, so that a request sent late would still be counted.
        QTest::qWait(0);
        QCOMPARE(standIn->server().requestsTo(Create).size(), 0);
        // requestsOut counts the requests the page still has in flight.
        QCOMPARE(requestsOut(page), 0);
    }
    // A transport failure or a result code the client does not know ends the sequence: the next type is
    // not sent, and the page takes the next submit, which sends what is still ticked.
    void sequenceStops_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("boxes");
        // A 500 with an empty body shows a status box; the unknown result code 14 ends the
        // sequence without any box.
        QTest::newRow("server error") << 500 << QByteArray() << QStringList{"Status: Internal server error."};
        QTest::newRow("unknown code")
            << 200 << QByteArray(R"({"Status": true, "Message": "", "Info": {"Status": 14}})")
            << QStringList();
    }

    void sequenceStops()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, boxes);
        failFirstOfType2(StandInServer::text(status, body));
        fillPage();
        QSignalSpy completed(page, &NewNotificationsWindow::ActionComplete);
        QTest::mouseClick(action(), Qt::LeftButton);
        // Email and the failed SMS create were sent; MobileApp was not.
        QTRY_COMPARE(standIn->server().requestsTo(Create).size(), 2);
        QTRY_COMPARE(requestsOut(page), 0);
        QCOMPARE(texts(dialogs->shown()), boxes);
        QCOMPARE(toastTexts(), QStringList({"Email: Notification(s) created successfully."}));
        // Only the created Email type is unticked; SMS and MobileApp stay ticked for the next
        // submit.
        QVERIFY(!enabledBox(1)->isChecked());
        QVERIFY(enabledBox(2)->isChecked() && enabledBox(3)->isChecked());

        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(completed.count(), 1);
        // The resubmit sends types 2 and 3 after the first two creates.
        QCOMPARE(typesOf(standIn->server().requestsTo(Create)), QStringList({"1", "2", "2", "3"}));
    }

    // Until the types arrive no tab takes a severity or goes out; a list of two types leaves tab 3 closed.
    void missingTypes_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("types not yet there") << false << QStringList();
        QTest::newRow("two types") << true << QStringList{"1", "2"};
    }

    void missingTypes()
    {
        QFETCH(bool, answered);
        QFETCH(QStringList, sent);
        ScriptedReply types;
        // noAnswer leaves the types request unanswered, so the page never gets its types.
        if (answered)
            types.body = R"({"Status": true, "Message": "Success", "Info": [
                {"NotificationTypeID": 1, "Type": "Email"}, {"NotificationTypeID": 2, "Type": "SMS"}]})";
        else
            types.noAnswer = true;
        standIn->server().scriptNextReply("/GetNotificationTypes", types);
        QVERIFY(openNew());
        // Without types the tab boxes stay disabled, so waitForTypes would time out in that case.
        if (answered)
            QVERIFY(waitForTypes());
        on<QLineEdit>("edtNotificationTitle")->setText("Level");
        on<QLineEdit>("edtNotificationMessage")->setText("Level high");
        chooseSite(QStringLiteral("Parkside Mall"));
        addZone(QStringLiteral("Parkside Level 1"), QStringLiteral("Water Level"), 1, 2);
        addSeverity(QStringLiteral("Final"), 0, {Lwazi});
        // Tab 3 has no type in either case, since at most two types arrive.
        QVERIFY(!enabledBox(3)->isEnabled());
        QVERIFY(!enabledBox(3)->isChecked());
        QCOMPARE(tree(3)->topLevelItemCount(), 0);
        // Once types arrive the first tab is ticked; the severity lands in tab 2 only when types
        // are known.
        QCOMPARE(enabledBox(1)->isChecked(), answered);
        QCOMPARE(tree(2)->topLevelItemCount(), answered ? 1 : 0);

        QSignalSpy completed(page, &NewNotificationsWindow::ActionComplete);
        QTest::mouseClick(action(), Qt::LeftButton);
        if (answered) {
            QTRY_COMPARE(completed.count(), 1);
            QCOMPARE(dialogs->count(), 0);
        } else {
            QCOMPARE(texts(dialogs->shown()), QStringList({"Please enable a notification type."}));
        }
        QTest::qWait(0);
        QCOMPARE(typesOf(standIn->server().requestsTo(Create)), sent);
    }

    // A tab's Remove, Up and Down act only on a row of their own tree; an update goes back into the tree
    // that holds the severity and ticks only that tab.
    void tabButtonsActOnTheirOwnTree()
    {
        fillPage();
        // Row 1 of each tree is Critical.
        clickRow(2, tree(2)->topLevelItem(1));
        QVERIFY(tabButton(2, "RemoveSeverity")->isEnabled());
        clickRow(1, tree(1)->topLevelItem(1));
        QVERIFY(tabButton(1, "Up")->isEnabled());
        QVERIFY(tabButton(2, "RemoveSeverity")->isEnabled());
        // The selection now lies in tree 1, so tab 2's Remove and Up change nothing, even though
        // Remove is still enabled.
        QTest::mouseClick(tabButton(2, "RemoveSeverity"), Qt::LeftButton);
        QTest::mouseClick(tabButton(2, "Up"), Qt::LeftButton);
        const QStringList untouched{"Warning", "Kagiso Molefe", "Kagiso Molefe", "Critical", "Lwazi Cele"};
        QCOMPARE(treeTexts(tree(1), 0), untouched);
        QCOMPARE(treeTexts(tree(2), 0), untouched);

        // Both boxes are unticked first, to show that an update reticks only the tab holding the
        // severity.
        enabledBox(1)->setChecked(false);
        enabledBox(2)->setChecked(false);
        QTest::mouseClick(tabButton(1, "ModifySeverity"), Qt::LeftButton);
        QCOMPARE(on<QPushButton>("btnNotificationAddSeverity")->text(), QStringLiteral("Update Severity"));
        // Every tree stays locked while a severity is being edited.
        for (int tab = 1; tab <= 3; ++tab)
            QVERIFY(!tree(tab)->isEnabled());
        QCOMPARE(on<QLineEdit>("edtNotificationSeverityName")->text(), QStringLiteral("Critical"));
        on<QSpinBox>("sbNotificationSeverityCount")->setValue(7);
        QTest::mouseClick(on<QPushButton>("btnNotificationAddSeverity"), Qt::LeftButton);
        QCOMPARE(dialogs->count(), 0);
        // Column 1 holds the count: Warning is 2 and Critical is now 7, in tree 1 only.
        QCOMPARE(treeTexts(tree(1), 1), QStringList({"2", "", "", "7", ""}));
        QCOMPARE(treeTexts(tree(2), 1), QStringList({"2", "", "", "0", ""}));
        QCOMPARE(treeTexts(tree(3), 1), QStringList({"0", ""}));
        QVERIFY(enabledBox(1)->isChecked());
        QVERIFY(!enabledBox(2)->isChecked());
        for (int tab = 1; tab <= 3; ++tab)
            QVERIFY(tree(tab)->isEnabled());
        QCOMPARE(on<QPushButton>("btnNotificationAddSeverity")->text(), QStringLiteral("   Add Severity  "));
    }

    // A user the list names twice is added once; each tree that takes the severity says so in a toast.
    void userAlreadyAssigned()
    {
        // Serves the real users list with its first user appended again, so one id appears on both
        // the first and the last row.
        standIn->server().setHandler(Users, [this](const RecordedRequest& request) {
            StandInReply reply = usersHandler(request);
            QJsonObject envelope = QJsonDocument::fromJson(reply.body).object();
            QJsonArray users = envelope.value("Info").toArray();
            users.append(users.first());
            envelope.insert("Info", users);
            reply.body = QJsonDocument(envelope).toJson();
            return reply;
        });
        QVERIFY(openNew());
        QVERIFY(waitForTypes());
        chooseSite(QStringLiteral("Parkside Mall"));
        auto* users = on<QTableView>("tbNotificationUsers");
        const QString twice = users->model()->index(0, 0).data().toString();
        QCOMPARE(users->model()->index(users->model()->rowCount() - 1, 0).data().toString(), twice);
        // selectUsers selects both rows; each of the three trees keeps the user once and raises
        // one toast.
        addSeverity(QStringLiteral("Warning"), 0, {twice});
        QCOMPARE(dialogs->count(), 0);
        const QString toast = QStringLiteral("The user is allready assigned to the Warning severity.");
        QCOMPARE(toastTexts(), QStringList({toast, toast, toast}));
        for (int tab = 1; tab <= 3; ++tab)
            QCOMPARE(treeTexts(tree(tab), 4), QStringList({"", twice}));
    }

    // A site typed into the box but not chosen from its list loads nothing.
    void typedSiteLoadsNothing()
    {
        QVERIFY(openNew());
        auto* site = on<QComboBox>("cbNotificationSite");
        const int row = site->findText(QStringLiteral("Parkside Mall"));
        site->setCurrentIndex(row);
        // The edit text no longer matches the chosen item, so the page ignores the activation.
        site->setEditText(QStringLiteral("Parkside"));
        emit site->activated(row);
        QTest::qWait(0);
        // No users or devices request goes out, and the device list stays disabled.
        QCOMPARE(standIn->server().requestsTo(Users).size(), 0);
        QCOMPARE(standIn->server().requestsTo("/GetDevicesInOrganisation").size(), 0);
        QVERIFY(!on<QComboBox>("cbNotificationDevice")->isEnabled());
    }
};

QTEST_MAIN(TestNewNotificationsWindow)
#include "tst_newnotificationswindow.moc"
