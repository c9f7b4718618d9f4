#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/dashboards/AlterDashboardWindow.h"
#include "Frontend/dashboards/DashboardGroupsWindow.h"
#include "Frontend/dashboards/DeleteDashboardWindow.h"
#include "common/ReviewRunner.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to every page; the bodies sent to the server are checked to carry it as UserEmail.
const QString UserEmail = QStringLiteral("admin@dorvik.example");

// Scans the column in row order and compares display text, returning the first match; returns -1
// when nothing matches or the model has no rows.
int rowOf(const QAbstractItemModel* model, int column, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

// Clearing first means only the listed rows end up selected. Each row is selected whole through
// the Rows flag, so the page's selectedRows() reports it.
void selectRows(QTableView* table, const QList<int>& rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The layout as "name position" items joined by ", ", and the hidden ids likewise.
QString layoutOf(QWidget* page)
{
    auto* tree = child<QTreeWidget>(page, "twDashboardLayout");
    QStringList items;
    // Each item contributes columns 0, 1 and 2 separated by single spaces, for example "A 1 a". An
    // empty tree gives an empty string.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        items.append(tree->topLevelItem(i)->text(0) + " " + tree->topLevelItem(i)->text(1) + " " +
                     tree->topLevelItem(i)->text(2));
    return items.join(QStringLiteral(", "));
}

// Finds the device by id in column 0 of the box's model and makes it current. It then emits
// activated by hand, because setCurrentIndex alone does not emit activated in Qt. Last, it sets
// the position spin box.
void chooseDevice(QWidget* page, const QString& deviceID, int position)
{
    auto* box = child<QComboBox>(page, "cbDashboardDevice");
    const int row = rowOf(box->model(), 0, deviceID);
    QVERIFY(row >= 0);
    box->setCurrentIndex(row);
    emit box->activated(row);
    child<QSpinBox>(page, "sbDashboardDevicePosition")->setValue(position);
}

// Returns the newest held toast, or an empty string before any toast, so QTRY_COMPARE can keep
// polling it until the expected text arrives.
QString lastToast()
{
    const QStringList texts = toastTexts();
    return texts.isEmpty() ? QString() : texts.last();
}

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it.
class TestDashboardsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createThroughTheDashboardsPage();
    void layoutArithmetic_data();
    void layoutArithmetic();
    void typedTextIsNoChoice();
    void editAsksDetailsAfterTheSiteList();
    void editReasonCancelSendsNothing();
    void refusedSaveKeepsThePage();
    void viewModeIsReadOnly();
    void deletePageRetriesOnlyTheRefusedGroup();

private:
    // Rebuilt in init and destroyed in cleanup, so recorded requests and scripted replies never
    // carry over from one test to the next.
    std::unique_ptr<StandInFixture> standIn;
    // Answers queued with answer() are used by later prompts. Shown dialogs are recorded with
    // their kind and text for count(), last() and shown().
    std::unique_ptr<ScriptedDialogs> dialogs;
    StandInServer& server() { return standIn->server(); }
    // Opens the Dashboards list page and waits until its table shows the scripted groups.
    std::unique_ptr<DashboardGroupsWindow> dashboardsPage();
    // A create page on its own with the devices of the scripted device list loaded for site 4.
    std::unique_ptr<AlterDashboardWindow> createPageWithDevices(const QByteArray& devices);
};

// Toasts are held from the start of each test so lastToast can read them until cleanup releases
// them.
void TestDashboardsEndToEnd::init()
{
    standIn = std::make_unique<StandInFixture>();
    dialogs = std::make_unique<ScriptedDialogs>();
    holdToasts();
}

// Tears down in the reverse order of init. A busy cursor still set afterwards fails the test.
void TestDashboardsEndToEnd::cleanup()
{
    releaseToasts();
    dialogs.reset();
    standIn.reset();
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The window has no parent and is owned by the returned pointer. qWaitFor polls for up to its
// default five seconds until the all-groups table has 6 rows. On timeout it only warns, leaving
// the test's own checks to report the failure.
std::unique_ptr<DashboardGroupsWindow> TestDashboardsEndToEnd::dashboardsPage()
{
    auto window = std::make_unique<DashboardGroupsWindow>(nullptr, UserEmail, standIn->token());
    window->refresh();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    if (!QTest::qWaitFor([&] { return table->model()->rowCount() == 6; }))
        qWarning("the Dashboards page did not load");
    return window;
}

std::unique_ptr<AlterDashboardWindow> TestDashboardsEndToEnd::createPageWithDevices(const QByteArray& devices)
{
    auto page = std::make_unique<AlterDashboardWindow>(nullptr, UserEmail, false, false, 0, standIn->token());
    auto* sites = child<QComboBox>(page.get(), "cbDashboardSites");
    if (!QTest::qWaitFor([&] { return sites->count() > 0; }))
        qWarning("no site list");
    // The reply is scripted before the site is activated, so the device lookup that the activation
    // starts receives this list. The caller's JSON array becomes the Info field.
    server().scriptNextReply("/GetDevicesInOrganisation",
                             ScriptedReply{200, R"({"Status":true,"Message":"","Info":)" + devices + "}"});
    const int row = rowOf(sites->model(), 0, "4");
    sites->setCurrentIndex(row);
    emit sites->activated(row);
    auto* box = child<QComboBox>(page.get(), "cbDashboardDevice");
    // Waits for devices in the box and for no requests still out, so every lookup the site choice
    // started has settled before the test acts.
    if (!QTest::qWaitFor([&] { return box->count() > 0 && requestsOut(page.get()) == 0; }))
        qWarning("no device list");
    return page;
}

void TestDashboardsEndToEnd::createThroughTheDashboardsPage()
{
    auto window = dashboardsPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    QPushButton* action = button(window.get(), "btnDisplayFormAction");
    // On the Dashboards page, these four buttons are hidden from the start.
    for (const char* hidden : {"btnDisplayFormSwap", "btnDisplayFormMove", "btnDisplayFromMaintenace",
                               "btnDisplayFormEnableDisable"})
        QVERIFY(button(window.get(), hidden)->isHidden());

    // New puts a create page on the stack, and the shared Action button then reads Create.
    button(window.get(), "btnDisplayFormNew")->click();
    auto* page = qobject_cast<AlterDashboardWindow*>(stack->currentWidget());
    QVERIFY(page);
    QCOMPARE(action->text(), QStringLiteral("Create"));
    auto* sites = child<QComboBox>(page, "cbDashboardSites");
    auto* devices = child<QComboBox>(page, "cbDashboardDevice");
    QTRY_VERIFY(sites->count() > 0);
    // No choice shown after a lookup.
    QCOMPARE(sites->currentIndex(), -1);
    QCOMPARE(sites->currentText(), QString());
    // The device box and Remove stay disabled until a site is chosen.
    QVERIFY(!devices->isEnabled());
    QVERIFY(!button(page, "btnDashboardRemoveDevice")->isEnabled());

    // The site is chosen by the id text held in column 0 of the sites model.
    const QString siteID = QStringLiteral("6");
    const int site = rowOf(sites->model(), 0, siteID);
    QVERIFY(site >= 0);
    sites->setCurrentIndex(site);
    emit sites->activated(site);
    auto* users = child<QTableView>(page, "tbDashboardUsers");
    // Choosing the site starts the device and user lookups. The test waits for at least two
    // devices and one user, then for no requests still out.
    QTRY_VERIFY(devices->count() >= 2 && users->model()->rowCount() >= 1);
    QTRY_COMPARE(requestsOut(page), 0);
    QCOMPARE(devices->currentIndex(), -1);
    QVERIFY(devices->isEnabled());

    // The name is typed with spaces around it; the body check below expects it trimmed.
    child<QLineEdit>(page, "edtDashboardName")->setText(QStringLiteral(" Substation Board "));
    selectRows(users, {0});
    // The first two device ids are placed at positions 1 and 2.
    const QString first = devices->model()->index(0, 0).data().toString();
    const QString second = devices->model()->index(1, 0).data().toString();
    chooseDevice(page, first, 1);
    button(page, "btnDashboardAddDevice")->click();
    chooseDevice(page, second, 2);
    button(page, "btnDashboardAddDevice")->click();
    action->click();

    // After the success toast, the stack goes back to holding only the list page.
    QTRY_COMPARE(lastToast(), QStringLiteral("Dashboard group(s) created successfully."));
    QTRY_COMPARE(stack->count(), 1);
    const QJsonObject body = server().requestsTo("/CreateDashboardGroup").constLast().json();
    // No reason prompt runs on create, so the default reason is sent. A new group carries no
    // DashboardGroupID, and the site id is compared as text because it came from the combo box.
    QCOMPARE(body.value("Reason").toString(), QStringLiteral("New Dashboard Grouping"));
    QCOMPARE(body.value("UserEmail").toString(), UserEmail);
    const QJsonObject group = body.value("DashboardGroupObject").toObject();
    QVERIFY(!group.contains("DashboardGroupID"));
    QCOMPARE(group.value("GroupName").toString(), QStringLiteral("Substation Board"));
    QCOMPARE(QString::number(group.value("OrganisationID").toInt()), siteID);
    QCOMPARE(group.value("DevicesInDashboardGroup").toArray().size(), 2);

    // The new row appears once the list reloads. Column 4 reads 2 and column 5 reads 1, equal to
    // the two devices and the one selected user that were sent.
    QTRY_VERIFY(rowOf(table->model(), 1, "Substation Board") >= 0);
    const int row = rowOf(table->model(), 1, "Substation Board");
    QCOMPARE(table->model()->index(row, 4).data().toString(), QStringLiteral("2"));
    QCOMPARE(table->model()->index(row, 5).data().toString(), QStringLiteral("1"));
    QCOMPARE(table->model()->index(row, 6).data().toString(), QStringLiteral("False"));
    QCOMPARE(dialogs->count(Kind::Critical), 0);
}

void TestDashboardsEndToEnd::layoutArithmetic_data()
{
    // Steps: "id@position" adds a device, "-n" clicks the n-th item (from 1) and removes it.
    QTest::addColumn<QStringList>("steps");
    // layout is what layoutOf returns after all steps. spin is the position spin box value at the
    // end. information is the expected information dialog text, or empty when none may appear.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("spin");
    QTest::addColumn<QString>("information");
    // d@2 matches b's position, so d goes in before b and the later items move up one: b becomes 3
    // and c becomes 4. After an add, the spin box shows the added position plus one, here 3.
    QTest::newRow("insert before the matching position")
        << QStringList{"a@1", "b@2", "c@3", "d@2"} << "A 1 a, D 2 d, B 3 b, C 4 c" << 3 << "";
    // Position 5 matches no item, so c is appended and keeps 5 with no renumbering; the spin box
    // moves to 6.
    QTest::newRow("no match appends") << QStringList{"a@1", "b@2", "c@5"} << "A 1 a, B 2 b, C 5 c" << 6 << "";
    // Removing the second item, b at 2, moves c from 3 down to 2. A removal leaves the spin box at
    // the 4 set by the last add.
    QTest::newRow("remove lowers the later positions")
        << QStringList{"a@1", "b@2", "c@3", "-2"} << "A 1 a, C 2 c" << 4 << "";
    // Both devices are named Twin and differ only in the id column; removing the second item takes
    // t2.
    QTest::newRow("same-named devices both placed, the second removed")
        << QStringList{"t1@1", "t2@2", "-2"} << "Twin 1 t1" << 3 << "";
    // Adding a twice is refused with an information dialog and the layout stays as it was. The
    // spin box keeps the 4 that chooseDevice set.
    QTest::newRow("the same device twice is refused")
        << QStringList{"a@1", "a@4"} << "A 1 a" << 4 << "The device is allready assigned to this group.";
}

void TestDashboardsEndToEnd::layoutArithmetic()
{
    QFETCH(QStringList, steps);
    auto page = createPageWithDevices(
        R"([{"DeviceID":"a","Name":"A"},{"DeviceID":"b","Name":"B"},{"DeviceID":"c","Name":"C"},
            {"DeviceID":"d","Name":"D"},{"DeviceID":"t1","Name":"Twin"},{"DeviceID":"t2","Name":"Twin"}])");
    auto* tree = child<QTreeWidget>(page.get(), "twDashboardLayout");
    QPushButton* remove = button(page.get(), "btnDashboardRemoveDevice");
    for (const QString& step : steps) {
        if (step.startsWith('-')) {
            // "-n" clicks the item at index n-1. Remove must be enabled after the click and
            // disabled again after the removal.
            emit tree->itemClicked(tree->topLevelItem(step.mid(1).toInt() - 1), 0);
            QVERIFY(remove->isEnabled());
            remove->click();
            QVERIFY(!remove->isEnabled());
        } else {
            // section splits at the first '@', giving the device id and the position.
            chooseDevice(page.get(), step.section('@', 0, 0), step.section('@', 1).toInt());
            button(page.get(), "btnDashboardAddDevice")->click();
        }
    }
    QTEST(layoutOf(page.get()), "layout");
    QTEST(child<QSpinBox>(page.get(), "sbDashboardDevicePosition")->value(), "spin");
    QFETCH(QString, information);
    // Exactly one information dialog when text is expected, and none otherwise.
    QCOMPARE(dialogs->count(Kind::Information), information.isEmpty() ? 0 : 1);
    if (!information.isEmpty())
        QCOMPARE(dialogs->last().text, information);
}

void TestDashboardsEndToEnd::typedTextIsNoChoice()
{
    auto page = createPageWithDevices(R"([{"DeviceID":"a","Name":"A"},{"DeviceID":"b","Name":"B"}])");
    auto* box = child<QComboBox>(page.get(), "cbDashboardDevice");
    // After the lookup, no device is current.
    QCOMPARE(box->currentIndex(), -1);
    chooseDevice(page.get(), "a", 1);
    button(page.get(), "btnDashboardAddDevice")->click();
    // Add stays enabled with no choice shown, and typed text over a choice is no choice either.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());
    // Clicking Add with no choice shows the first "Please select a device." dialog.
    button(page.get(), "btnDashboardAddDevice")->click();
    chooseDevice(page.get(), "b", 2);
    // Typed text replacing a chosen entry also counts as no choice. The box keeps its two entries,
    // the layout holds only a, and this click shows the second dialog.
    box->setEditText(QStringLiteral("Something typed"));
    button(page.get(), "btnDashboardAddDevice")->click();
    QCOMPARE(box->count(), 2);
    QCOMPARE(layoutOf(page.get()), QStringLiteral("A 1 a"));
    QCOMPARE(dialogs->count(Kind::Information), 2);
    QCOMPARE(dialogs->last().text, QStringLiteral("Please select a device."));
}

void TestDashboardsEndToEnd::editAsksDetailsAfterTheSiteList()
{
    auto window = dashboardsPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    // Group 66 is picked by the id in column 0.
    selectRows(table, {rowOf(table->model(), 0, "66")});
    // Clearing here means the order check below sees only the calls made by the edit page.
    server().clearRequests();
    button(window.get(), "btnDisplayFormEdit")->click();
    auto* page = qobject_cast<AlterDashboardWindow*>(stack->currentWidget());
    QVERIFY(page);
    auto* users = child<QTableView>(page, "tbDashboardUsers");
    // The selection model may not exist yet, so the check reads 0 until it does. It then waits for
    // both of the group's users to be selected.
    QTRY_COMPARE(users->selectionModel() ? users->selectionModel()->selectedRows().size() : 0, 2);
    QTRY_COMPARE(requestsOut(page), 0);
    QStringList order;
    for (const RecordedRequest& request : server().requests())
        order.append(request.path);
    // The site list comes first and the group detail second. The device and user lookups that
    // follow may finish in either order, so they are sorted before comparing.
    QCOMPARE(order.mid(0, 2), (QStringList{"/GetOrganisations", "/GetDashboardGroupDetail"}));
    QStringList lookups = order.mid(2);
    lookups.sort();
    QCOMPARE(lookups, (QStringList{"/GetDevicesInOrganisation", "/GetUsersInOrganisation"}));
    // In edit mode, the site box is disabled and shows the group's site.
    QVERIFY(!child<QComboBox>(page, "cbDashboardSites")->isEnabled());
    QCOMPARE(child<QComboBox>(page, "cbDashboardSites")->currentText(),
             QStringLiteral("Ridgeview Reservoir"));
    QCOMPARE(layoutOf(page),
             QStringLiteral("Ridgeview Flow 1 1 00A4C1384039, Ridgeview Pressure 1 2 00A4C138404C, "
                            "Ridgeview Power 1 3 00A4C138405F"));

    // Remove the last device; an empty reason goes out as "No reason provided".
    auto* tree = child<QTreeWidget>(page, "twDashboardLayout");
    // Clicks column 1 of the third item, the device at position 3.
    emit tree->itemClicked(tree->topLevelItem(2), 1);
    button(page, "btnDashboardRemoveDevice")->click();
    // The queued empty string answers the reason prompt that the Action click raises.
    dialogs->answer(QString());
    button(window.get(), "btnDisplayFormAction")->click();
    QTRY_COMPARE(lastToast(), QStringLiteral("Dashboard group updated successfully."));
    QCOMPARE(dialogs->last().kind, Kind::TextInput);
    QCOMPARE(dialogs->last().text,
             QStringLiteral(
                 "Are you sure you want to  update the Ridgeview Pump Station dashboard group?\r\nReason:"));
    const QJsonObject body = server().requestsTo("/EditDashboardGroup").constLast().json();
    QCOMPARE(body.value("Reason").toString(), QStringLiteral("No reason provided"));
    // The edit keeps the group id and both users, and drops only the removed device.
    QCOMPARE(body.value("DashboardGroupObject").toObject().value("DashboardGroupID").toInt(), 66);
    QCOMPARE(body.value("DashboardGroupObject").toObject().value("UsersInDashboardGroup").toArray().size(),
             2);
    QTRY_COMPARE(stack->count(), 1);
    // After the reload, group 66 shows 2 in column 4, one fewer than the three devices it had
    // before the removal.
    QTRY_COMPARE(table->model()->index(rowOf(table->model(), 0, "66"), 4).data().toString(),
                 QStringLiteral("2"));
}

void TestDashboardsEndToEnd::editReasonCancelSendsNothing()
{
    // Built directly for group 66 with the flags true and false; the waits below load its name and
    // its two selected users.
    AlterDashboardWindow page(nullptr, UserEmail, true, false, 66, standIn->token());
    QTRY_COMPARE(child<QLineEdit>(&page, "edtDashboardName")->text(),
                 QStringLiteral("Ridgeview Pump Station"));
    QTRY_COMPARE(child<QTableView>(&page, "tbDashboardUsers")->selectionModel()->selectedRows().size(), 2);
    // A null QVariant answer, unlike the empty string used in other tests, ends with the prompt
    // shown once and no edit request sent.
    dialogs->answer(QVariant());
    page.SubmitDashboardGroup();
    QCOMPARE(dialogs->count(Kind::TextInput), 1);
    QCOMPARE(server().requestsTo("/EditDashboardGroup").size(), 0);
}

void TestDashboardsEndToEnd::refusedSaveKeepsThePage()
{
    auto page = createPageWithDevices(R"([{"DeviceID":"00A4C1384000","Name":"Ridgeview Gateway"}])");
    // Counts ActionComplete, which must never fire when the server refuses the save.
    QSignalSpy complete(page.get(), &AlterDashboardWindow::ActionComplete);
    child<QLineEdit>(page.get(), "edtDashboardName")->setText("Board");
    QTRY_VERIFY(child<QTableView>(page.get(), "tbDashboardUsers")->model()->rowCount() > 0);
    selectRows(child<QTableView>(page.get(), "tbDashboardUsers"), {0});
    chooseDevice(page.get(), "00A4C1384000", 1);
    button(page.get(), "btnDashboardAddDevice")->click();
    // The reply has top-level Status true but Info Status 9, which the page shows as the critical
    // message checked below.
    server().scriptNextReply("/CreateDashboardGroup",
                             ScriptedReply{200, R"({"Status":true,"Info":{"Status":9}})", 300});
    page->SubmitDashboardGroup();
    // A second save while the first is out sends nothing.
    page->SubmitDashboardGroup();
    // Only one request went out. The page stays open with its layout and without ActionComplete.
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Device positions must be unique within the group."));
    QCOMPARE(server().requestsTo("/CreateDashboardGroup").size(), 1);
    QCOMPARE(complete.count(), 0);
    QCOMPARE(layoutOf(page.get()), QStringLiteral("Ridgeview Gateway 1 00A4C1384000"));
}

void TestDashboardsEndToEnd::viewModeIsReadOnly()
{
    auto window = dashboardsPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    selectRows(table, {rowOf(table->model(), 0, "61")});
    // View Details opens group 61, and the Action button is hidden.
    button(window.get(), "btnDisplayFormViewDetails")->click();
    auto* page = qobject_cast<AlterDashboardWindow*>(stack->currentWidget());
    QVERIFY(page);
    QVERIFY(button(window.get(), "btnDisplayFormAction")->isHidden());
    QTRY_COMPARE(child<QLineEdit>(page, "edtDashboardName")->text(), QStringLiteral("Ridgeview Overview"));
    // Controls for changing the layout are hidden.
    for (const char* hidden :
         {"btnDashboardAddDevice", "btnDashboardRemoveDevice", "cbDashboardDevice",
          "sbDashboardDevicePosition", "lblDashboardDevices", "lblDashboardDevicePositions"})
        QVERIFY2(child<QWidget>(page, hidden)->isHidden(), hidden);
    // Controls that show the group stay visible but are disabled.
    for (const char* disabled :
         {"edtDashboardName", "tbDashboardUsers", "twDashboardLayout", "cbDashboardSites"})
        QVERIFY2(!child<QWidget>(page, disabled)->isEnabled(), disabled);
    auto* tree = child<QTreeWidget>(page, "twDashboardLayout");
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Devices In Group:"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Device Position:"));
    // The id column stays in the tree but is hidden; the group lists eight devices.
    QVERIFY(tree->isColumnHidden(2));
    QCOMPARE(tree->topLevelItemCount(), 8);

    // Refresh closes the page without saving.
    window->refresh();
    QTRY_COMPARE(stack->count(), 1);
}

void TestDashboardsEndToEnd::deletePageRetriesOnlyTheRefusedGroup()
{
    auto window = dashboardsPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    // Selects groups 61 and 66 for one delete.
    selectRows(table, {rowOf(table->model(), 0, "61"), rowOf(table->model(), 0, "66")});
    button(window.get(), "btnDisplayFormDelete")->click();
    auto* page = qobject_cast<DeleteDashboardWindow*>(stack->currentWidget());
    QVERIFY(page);
    QPushButton* action = button(window.get(), "btnDisplayFormAction");
    QCOMPARE(action->text(), QStringLiteral("Delete"));

    // The delete page shows one block per group, each using the same object names, so findChildren
    // returns them in block order.
    const QList<QLineEdit*> names = page->findChildren<QLineEdit*>("edtDashboardName");
    QCOMPARE(names.size(), 2);
    QTRY_COMPARE(names.at(0)->text(), QStringLiteral("Ridgeview Overview"));
    QTRY_COMPARE(names.at(1)->text(), QStringLiteral("Ridgeview Pump Station"));
    for (QTableView* users : page->findChildren<QTableView*>("tbDashboardUsers")) {
        // Each user table has a fixed height of 200 and is disabled.
        QCOMPARE(users->minimumHeight(), 200);
        QCOMPARE(users->maximumHeight(), 200);
        QVERIFY(!users->isEnabled());
    }
    // The second block, group 66, lists three devices.
    QCOMPARE(page->findChildren<QTreeWidget*>("twDashboardLayout").at(1)->topLevelItemCount(), 3);
    QTRY_COMPARE(requestsOut(page), 0);

    dialogs->answer(QStringLiteral("Tidy up"));
    action->click();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->shown().at(0).text,
             QStringLiteral("Are you sure you want to delete 2 dashboard group(s)?\r\nReason:"));
    QCOMPARE(dialogs->last().text,
             QStringLiteral("Ridgeview Overview: The main group of an organisation cannot be deleted."));
    QTRY_COMPARE(lastToast(),
                 QStringLiteral("Ridgeview Pump Station: Dashboard group(s) deleted successfully."));
    QCOMPARE(stack->currentWidget(), page);
    QCOMPARE(server().requestsTo("/DeleteDashboardGroup").size(), 2);
    QCOMPARE(server().requestsTo("/DeleteDashboardGroup").constLast().json().value("Reason").toString(),
             QStringLiteral("Tidy up"));

    // The second confirmation counts and sends only the refused group.
    server().scriptNextReply("/DeleteDashboardGroup",
                             ScriptedReply{200, R"({"Status":true,"Info":{"Status":0}})"});
    // An empty reason is sent as "No reason provided".
    dialogs->answer(QString());
    action->click();
    QTRY_COMPARE(stack->count(), 1);
    // shown() holds the first prompt, then the refusal, then this second prompt, which counts only
    // the one remaining group.
    QCOMPARE(dialogs->shown().at(2).text,
             QStringLiteral("Are you sure you want to delete 1 dashboard group(s)?\r\nReason:"));
    const QList<RecordedRequest> deletes = server().requestsTo("/DeleteDashboardGroup");
    QCOMPARE(deletes.size(), 3);
    // The third request names only group 61.
    QCOMPARE(deletes.at(2).json().value("DashboardGroupID").toInt(), 61);
    QCOMPARE(deletes.at(2).json().value("Reason").toString(), QStringLiteral("No reason provided"));
    QCOMPARE(lastToast(), QStringLiteral("Ridgeview Overview: Dashboard group(s) deleted successfully."));
    // The reloaded list settles at five rows.
    QTRY_COMPARE(table->model()->rowCount(), 5);
}

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this file.
QTEST_MAIN(TestDashboardsEndToEnd)
#include "tst_dashboards_e2e.moc"
