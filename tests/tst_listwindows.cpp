#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "TestFonts.h"
#include "TextFit.h"
#include "WidgetHelpers.h"

#include "Frontend/DisplayForm/DisplayForm.h"
#include "Frontend/controlbands/ControlWindow.h"
#include "Frontend/dashboards/DashboardGroupsWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/kelvaron/KelvaronWindow.h"
#include "Frontend/notifications/NotificationsWindow.h"
#include "Frontend/services/ServicesWindow.h"
#include "Frontend/sites/OrganisationsWindow.h"
#include "Frontend/users/UsersWindow.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

using WindowMaker = std::function<DisplayForm*(const QString& jwt, bool isAdmin)>;

// What one list window is expected to do with its list.
struct ListCase {
    // Row name in the data tables and the key caseNamed looks up.
    const char* name;
    WindowMaker make;
    // Path of the list request, counted through requestsTo: one after open(), one more per later
    // refresh.
    QString listPath;
    // Whether the list request carries a JWT header; only the Control case is false.
    bool sendsToken;
    QString filterPath;
    // Requests to filterPath expected after one refresh; the Reports case expects two.
    int filterRequestsPerRefresh;
    QString filterLabel;
    QString seedCollection;
    // seedRecords counts only records whose IsParent is not true.
    bool sitesOnly; // the site list leaves the parents out
    // Model column that the filter box text is matched against, also read as a row's site when
    // picking two rows of different sites.
    int filterColumn;
    // Must be in ascending order, since the test collects hidden columns by walking them from
    // zero.
    QList<int> hiddenColumns;
    // Must follow the order of AllItemButtons, which is the order the test collects hidden buttons
    // in.
    QStringList hiddenButtons;
    // Whether New stays hidden when the window is built for a user who is not an administrator.
    bool newHiddenForNonAdmin;
    // Whether Edit stays enabled once a second row is selected.
    bool editForSeveralRows;
    bool deleteForSeveralRows;
};

// Also the list path of the Entities case, so the check that a window never asks for the site list
// skips that case.
const QString SiteFilter = QStringLiteral("/GetOrganisations");

// Walked in this order to build the hidden-button list that is compared with
// ListCase::hiddenButtons.
const QStringList AllItemButtons{
    "btnDisplayFormNew",  "btnDisplayFormEdit", "btnDisplayFormDelete",     "btnDisplayFormEnableDisable",
    "btnDisplayFormSwap", "btnDisplayFormMove", "btnDisplayFromMaintenace", "btnDisplayFormViewDetails"};

// Buttons hidden on most windows whatever the selection.
const QStringList HiddenOnAll{"btnDisplayFormSwap", "btnDisplayFormMove", "btnDisplayFromMaintenace"};
const QStringList HiddenWithEnableDisable{"btnDisplayFormEnableDisable", "btnDisplayFormSwap",
                                          "btnDisplayFormMove", "btnDisplayFromMaintenace"};

// clang-format off
const QList<ListCase>& cases()
{
    // Captured by value in each maker, so the lambdas keep their own copy after this function
    // returns.
    const QString me = QStringLiteral("me@dorvik.demo");
    // name, window, list path, token, filter path, filter requests per refresh, filter label, seed collection,
    // sites only, filter column, hidden columns, hidden item buttons,
    // New hidden for non-administrators, Edit for several rows, Delete for several rows
    static const QList<ListCase> all{
        {"Entities", [me](const QString& jwt, bool) { return new OrganisationsWindow(nullptr, me, jwt); },
         "/GetOrganisations", true, "/GetParents", 1, "Filter by Parent:", "organisations", true,
         2, {0}, HiddenWithEnableDisable, false, false, false},
        {"Users", [me](const QString& jwt, bool admin) { return new UsersWindow(nullptr, me, admin, jwt); },
         "/GetUsers", true, SiteFilter, 1, "Filter by Site:", "users", false,
         6, {0}, HiddenWithEnableDisable, false, true, true},
        {"Devices", [me](const QString& jwt, bool admin) { return new DevicesWindow(nullptr, me, admin, jwt); },
         "/GetDevices", true, SiteFilter, 1, "Filter by Site:", "devices", false,
         3, {}, {"btnDisplayFormEnableDisable", "btnDisplayFormMove"}, true, true, true},
        {"Notifications", [me](const QString& jwt, bool) { return new NotificationsWindow(nullptr, me, jwt); },
         "/GetNotifications", true, SiteFilter, 1, "Filter by Site:", "notifications", false,
         3, {0}, HiddenOnAll, false, true, true},
        {"Reports", [me](const QString& jwt, bool) { return new ServicesWindow(nullptr, me, jwt); },
         "/GetReports", true, "/GetOrganisationsAndParents", 2, "Filter by entity:", "reports", false,
         5, {0}, HiddenOnAll, false, false, true},
        {"Kelvaron", [me](const QString& jwt, bool) { return new KelvaronWindow(nullptr, me, jwt); },
         "/KelvaronController/GetKelvaronDevices", true, SiteFilter, 1, "Filter by Site:", "kelvaronDevices", false,
         3, {0}, HiddenOnAll, false, false, true},
        {"Dashboards", [me](const QString& jwt, bool) { return new DashboardGroupsWindow(nullptr, me, jwt); },
         "/GetDashboardGroups", true, SiteFilter, 1, "Filter by Site:", "dashboardGroups", false,
         2, {0}, HiddenWithEnableDisable, false, false, true},
        {"Control", [me](const QString& jwt, bool) { return new ControlWindow(nullptr, me, jwt); },
         "/GetControlBands", false, SiteFilter, 1, "Filter by Site:", "controlBands", false,
         3, {0, 1}, HiddenOnAll, false, false, true},
    };
    // The static list is built on the first call only, so references into it stay valid for the
    // whole run.
    return all;
}
// clang-format on

const ListCase& caseNamed(const QString& name)
{
    // Linear search by case name.
    for (const ListCase& list : cases()) {
        if (name == QLatin1String(list.name))
            return list;
    }
    // qFatal ends the process, so control never runs off the end of the function.
    qFatal("no list window %s", qPrintable(name));
}

// The rows an item button is pressed with.
enum class Selection { None, TwoRows, TwoRowsOfDifferentSites };

// Finds a push button by object name anywhere under the window.
QPushButton* button(QWidget& window, const QString& name)
{
    auto* found = window.findChild<QPushButton*>(name);
    // Aborts the run with the missing name instead of handing back a null pointer.
    if (!found)
        qFatal("no button %s", qPrintable(name));
    return found;
}

// The list table, found by its object name.
QTableView* tableOf(QWidget& window)
{
    return window.findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
}

// The filter combo box, found by its object name.
QComboBox* filterBoxOf(QWidget& window)
{
    return window.findChild<QComboBox*>(QStringLiteral("cbDisplayFormFilterOrg"));
}

} // namespace

// Lets Selection serve as a QTest data column.
Q_DECLARE_METATYPE(Selection)

class TestListWindows : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole test case and shared by every test.
    std::unique_ptr<StandInFixture> standIn;
    // Recreated for each test, so its count starts at zero.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // The window under test; each open() replaces it and cleanup() destroys it.
    std::unique_ptr<DisplayForm> window;

    // One data row per case, named after it and carrying its index as "which".
    void addCaseRows()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }

    // Expected row count after a load. Example: 5 organisation records of which 2 have IsParent
    // true give 3 rows for Entities, while any other case returns the full array size.
    int seedRecords(const ListCase& list)
    {
        const QJsonArray records = (*standIn)->data().value(list.seedCollection).toArray();
        if (!list.sitesOnly)
            return int(records.size());
        int sites = 0;
        for (const QJsonValue& record : records)
            sites += record.toObject().value(QStringLiteral("IsParent")).toBool() ? 0 : 1;
        return sites;
    }

    // The window as the main window leaves it after its page button: refreshed, filled and filters cleared.
    void open(const ListCase& list, bool isAdmin = true)
    {
        // The maker runs before reset, so the old window is deleted only after the new one exists.
        window.reset(list.make(standIn->token(), isAdmin));
        // A fixed size gives the column-fitting checks a known viewport width.
        window->resize(1223, 692);
        window->show();
        // The window must be exposed before refresh so layout and column widths are real.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->refresh();
        window->clearFilters();
        // The list reply arrives asynchronously, so QTRY polls until the model holds every
        // expected row.
        QTRY_COMPARE(tableOf(*window)->model()->rowCount(), seedRecords(list));
        // The filter list comes from its own request and is waited for separately.
        QTRY_VERIFY(filterBoxOf(*window)->count() > 0);
    }

private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }

    void cleanupTestCase() { standIn.reset(); }

    // Request counts start from zero in each test; the expected counts of one and two depend on
    // this.
    void init()
    {
        (*standIn)->clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        // Every request answered, so that none reaches the stand-in during the next test.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
        // Flushes deferred deletions so objects scheduled with deleteLater go before the checks
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Count read before the recorder is destroyed; any dialog a test did not clear fails here.
        const int shown = dialogs->count();
        dialogs.reset();
        QCOMPARE(shown, 0);
        QVERIFY(toastsDismissed());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void refreshFetchesListAndFilterList_data() { addCaseRows(); }
    void refreshFetchesListAndFilterList()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        // Exactly one GET with an empty body, the API key header, and a JWT header only where the
        // case sends one.
        const QList<RecordedRequest> sent = (*standIn)->requestsTo(list.listPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("GET"));
        QCOMPARE(sent.first().body, QByteArray());
        QCOMPARE(sent.first().header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        QCOMPARE(sent.first().hasHeader("JWT"), list.sendsToken);
        if (list.sendsToken)
            QCOMPARE(sent.first().header("JWT"), standIn->token().toUtf8());

        // QTRY waits because the filter request may be sent after the list request; the count must
        // match exactly.
        QTRY_COMPARE((*standIn)->requestsTo(list.filterPath).size(), list.filterRequestsPerRefresh);
        const QList<RecordedRequest> filterSent = (*standIn)->requestsTo(list.filterPath);
        // Only the first filter request is checked for the token.
        QCOMPARE(filterSent.first().header("JWT"), standIn->token().toUtf8());
        // A window with a filter list of its own never asks for the site list.
        if (list.filterPath != SiteFilter && list.listPath != SiteFilter)
            QVERIFY((*standIn)->requestsTo(SiteFilter).isEmpty());

        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblFilter"))->text(), list.filterLabel);
        // The tester runs its consistency checks on the model while it lives and reports failures
        // through QtTest.
        QAbstractItemModelTester tester(tableOf(*window)->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    // The columns are sized to their titles and texts, the spare width going to one of them; the user
    // may still drag them.
    void hiddenAndFittedColumns_data() { addCaseRows(); }
    void hiddenAndFittedColumns()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        QTableView* table = tableOf(*window);
        QHeaderView* header = table->horizontalHeader();
        QVERIFY(header->count() > 2);
        QList<int> hidden;
        for (int column = 0; column < header->count(); ++column) {
            // Every column is interactive, so the user can still resize each of them by dragging.
            QCOMPARE(header->sectionResizeMode(column), QHeaderView::Interactive);
            if (table->isColumnHidden(column)) {
                hidden.append(column);
                continue;
            }
            // A nonzero shortfall fails the test with the column's title as the message.
            QVERIFY2(TextFit::sectionShortfall(header, column) == 0,
                     qPrintable(table->model()->headerData(column, Qt::Horizontal).toString()));
        }
        // Columns are collected in ascending order, matching ListCase::hiddenColumns.
        QCOMPARE(hidden, list.hiddenColumns);
        QVERIFY(!header->stretchLastSection());
        // With no stretch on the last section, the spare width must be given to some column.
        // Example: a 1200-pixel viewport and a 16-pixel scroll bar extent need a header at least
        // 1184 pixels long.
        QVERIFY(header->length() >= table->maximumViewportSize().width() -
                                        table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

        // A second load leaves the columns as they were.
        window->refresh();
        // Two list requests: one from open() and one from this refresh.
        QTRY_COMPARE((*standIn)->requestsTo(list.listPath).size(), 2);
        QTRY_COMPARE(table->model()->rowCount(), seedRecords(list));
        hidden.clear();
        for (int column = 0; column < header->count(); ++column) {
            if (table->isColumnHidden(column))
                hidden.append(column);
        }
        QCOMPARE(hidden, list.hiddenColumns);
    }

    void filterBoxFiltersItsColumn_data() { addCaseRows(); }
    void filterBoxFiltersItsColumn()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        QTableView* table = tableOf(*window);
        QAbstractItemModel* shown = table->model();
        QComboBox* box = filterBoxOf(*window);
        // clearFilters leaves no entry chosen.
        QCOMPARE(box->currentIndex(), -1);

        // The first entry of the filter list that some record carries in the filter column.
        QString choice;
        int expected = 0;
        // The loop condition stops at the first entry that qualifies.
        for (int entry = 0; entry < box->count() && choice.isEmpty(); ++entry) {
            const QString name = box->itemText(entry);
            // Escaping matches the entry text literally and case-insensitively, the same test the
            // contains check applies below.
            const QRegularExpression pattern(QRegularExpression::escape(name),
                                             QRegularExpression::CaseInsensitiveOption);
            int matches = 0;
            for (int row = 0; row < shown->rowCount(); ++row)
                matches +=
                    pattern.match(shown->index(row, list.filterColumn).data().toString()).hasMatch() ? 1 : 0;
            // Entries matching no rows or all rows are skipped, since they cannot show that
            // filtering narrows the list. Example: with 4 rows, an entry matching 2 gives expected
            // 2, and one matching all 4 is passed over.
            if (matches > 0 && matches < shown->rowCount()) {
                choice = name;
                expected = matches;
            }
        }
        QVERIFY2(!choice.isEmpty(), "no filter entry narrows the seed list");

        // Typing the entry and pressing Return applies the filter as a user would.
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), choice);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);

        // The model is read again, so the check holds even if filtering sets a different model on
        // the table.
        shown = table->model();
        QCOMPARE(shown->rowCount(), expected);
        for (int row = 0; row < shown->rowCount(); ++row)
            QVERIFY(
                shown->index(row, list.filterColumn).data().toString().contains(choice, Qt::CaseInsensitive));

        // clearFilters brings back every seed row and empties the box text.
        window->clearFilters();
        QCOMPARE(table->model()->rowCount(), seedRecords(list));
        QCOMPARE(box->currentText(), QString());
    }

    void itemButtons_data() { addCaseRows(); }
    void itemButtons()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        QStringList hidden;
        for (const QString& name : AllItemButtons) {
            // Collected in AllItemButtons order for comparison with the case.
            if (button(*window, name)->isHidden())
                hidden.append(name);
        }
        QCOMPARE(hidden, list.hiddenButtons);
        // With nothing selected, New is enabled and Edit is not.
        QVERIFY(button(*window, "btnDisplayFormNew")->isEnabled());
        QVERIFY(!button(*window, "btnDisplayFormEdit")->isEnabled());

        QTableView* table = tableOf(*window);
        QAbstractItemModel* shown = table->model();
        const int last = shown->columnCount() - 1;
        // Selects all of row 0 across every column as a whole row.
        table->selectionModel()->select(QItemSelection(shown->index(0, 0), shown->index(0, last)),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(button(*window, "btnDisplayFormEdit")->isEnabled());
        QVERIFY(button(*window, "btnDisplayFormDelete")->isEnabled());
        QVERIFY(button(*window, "btnDisplayFormViewDetails")->isEnabled());

        // Select adds to the selection rather than replacing it, so two rows are selected now.
        table->selectionModel()->select(QItemSelection(shown->index(1, 0), shown->index(1, last)),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(button(*window, "btnDisplayFormEdit")->isEnabled(), list.editForSeveralRows);
        QCOMPARE(button(*window, "btnDisplayFormDelete")->isEnabled(), list.deleteForSeveralRows);
        // View Details needs exactly one row.
        QVERIFY(!button(*window, "btnDisplayFormViewDetails")->isEnabled());

        // Cancel Selection hides the same buttons again.
        QTest::mouseClick(button(*window, "btnDisplayFormCancelSelection"), Qt::LeftButton);
        hidden.clear();
        for (const QString& name : AllItemButtons) {
            if (button(*window, name)->isHidden())
                hidden.append(name);
        }
        QCOMPARE(hidden, list.hiddenButtons);
    }

    void newButtonForNonAdministrators_data() { addCaseRows(); }
    // Checks New for a user who is not an administrator, through a second load too, then reopens
    // as an administrator.
    void newButtonForNonAdministrators()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list, false);
        QCOMPARE(button(*window, "btnDisplayFormNew")->isHidden(), list.newHiddenForNonAdmin);
        window->refresh();
        // One list request from open() plus this refresh.
        QTRY_COMPARE((*standIn)->requestsTo(list.listPath).size(), 2);
        QCOMPARE(button(*window, "btnDisplayFormNew")->isHidden(), list.newHiddenForNonAdmin);

        // Replaces the window with one built for an administrator.
        open(list, true);
        QVERIFY(!button(*window, "btnDisplayFormNew")->isHidden());
    }

    void cancelReturnsToTheReloadedList_data() { addCaseRows(); }
    void cancelReturnsToTheReloadedList()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        // Whatever New opens (or nothing, where the form pages have not come yet), Cancel leaves it.
        QTest::mouseClick(button(*window, "btnDisplayFormNew"), Qt::LeftButton);
        QPushButton* cancel = button(*window, "btnDisplayFormCancelAction");
        QVERIFY(!cancel->isHidden());
        // While an action is pending the table takes no selection.
        QVERIFY(tableOf(*window)->selectionMode() == QAbstractItemView::NoSelection);

        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(cancel->isHidden());
        QVERIFY(button(*window, "btnDisplayFormAction")->isHidden());
        // Cancel restores multiple-row selection.
        QVERIFY(tableOf(*window)->selectionMode() == QAbstractItemView::MultiSelection);
        auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("swDisplayForm"));
        QCOMPARE(stack->currentIndex(), 0);
        // Any page New added is gone once the stack holds the list page alone.
        QTRY_COMPARE(stack->count(), 1);
        // Cancel also reloads the list, making a second list request.
        QTRY_COMPARE((*standIn)->requestsTo(list.listPath).size(), 2);
        QTRY_COMPARE(tableOf(*window)->model()->rowCount(), seedRecords(list));
    }

    void transportFailureShowsTheStatusBox_data() { addCaseRows(); }
    void transportFailureShowsTheStatusBox()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        (*standIn)->scriptNextReply(list.listPath, ScriptedReply{500, QByteArray(), 0, false});
        window->refresh();
        // One critical box whose text starts with the status.
        QTRY_COMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QVERIFY2(dialogs->last().text.startsWith(QStringLiteral("Status: ")),
                 qPrintable(dialogs->last().text));
        // The rows of the last good load stay.
        QCOMPARE(tableOf(*window)->model()->rowCount(), seedRecords(list));
        // Cleared so cleanup() does not count the expected box as stray.
        dialogs->clear();
    }

    // Every item operation that opens no page (a refused selection, with its box or without one) leaves
    // the action region with a disabled Action and a working Cancel, also after a list reply has come in
    // meanwhile; Cancel gives the list back as it was. "guard" rows refuse a selection for which the
    // button is disabled: their handler is run through the button's clicked signal all the same.
    void refusalLeavesAWayBack_data()
    {
        // Rows name a case, a selection, a button and the expected dialog; an empty text means no
        // dialog, and kind is then -1.
        QTest::addColumn<QString>("list");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("guard");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");

        const int none = -1;
        const int critical = int(ScriptedDialogs::Kind::Critical);
        const int information = int(ScriptedDialogs::Kind::Information);
        const QString edit = QStringLiteral("btnDisplayFormEdit");
        const QString remove = QStringLiteral("btnDisplayFormDelete");
        const QString view = QStringLiteral("btnDisplayFormViewDetails");
        const QString swap = QStringLiteral("btnDisplayFormSwap");
        const QString maintain = QStringLiteral("btnDisplayFromMaintenace");
        const QString editOne = QStringLiteral("Select a single item to edit.");
        const QString viewOne = QStringLiteral("Select a single item to view.");

        // The one row with an enabled button, pressed by a real mouse click.
        QTest::newRow("Notifications: bulk edit of two sites")
            << "Notifications" << Selection::TwoRowsOfDifferentSites << edit << false << critical
            << "Selected notifications have different sites, please perform bulk edit on notifications "
               "that belong to the same site.";
        QTest::newRow("Notifications: edit of nothing")
            << "Notifications" << Selection::None << edit << true << none << QString();
        QTest::newRow("Notifications: view of nothing")
            << "Notifications" << Selection::None << view << true << none << QString();
        QTest::newRow("Entities: edit of two") << "Entities" << Selection::TwoRows << edit << true << critical
                                               << "Please select a single item to edit.";
        QTest::newRow("Entities: delete of two") << "Entities" << Selection::TwoRows << remove << true
                                                 << critical << "Please select a single item to delete.";
        QTest::newRow("Entities: view of nothing")
            << "Entities" << Selection::None << view << true << none << QString();
        QTest::newRow("Users: edit of nothing")
            << "Users" << Selection::None << edit << true << none << QString();
        QTest::newRow("Users: delete of nothing")
            << "Users" << Selection::None << remove << true << none << QString();
        QTest::newRow("Users: view of nothing")
            << "Users" << Selection::None << view << true << none << QString();
        const QList<std::pair<const char*, QString>> deviceItems{
            {"edit", edit}, {"delete", remove}, {"swap", swap}, {"view", view}, {"maintenance", maintain}};
        // Devices refuses each of these items with nothing selected and shows no dialog.
        for (const auto& [label, item] : deviceItems)
            QTest::addRow("Devices: %s of nothing", label)
                << "Devices" << Selection::None << item << true << none << QString();
        QTest::newRow("Devices: maintenance of two")
            << "Devices" << Selection::TwoRows << maintain << true << none << QString();
        // These windows refuse edit and view of two rows with an information box.
        for (const char* list : {"Reports", "Kelvaron", "Dashboards", "Control"}) {
            QTest::addRow("%s: edit of two", list)
                << list << Selection::TwoRows << edit << true << information << editOne;
            QTest::addRow("%s: view of two", list)
                << list << Selection::TwoRows << view << true << information << viewOne;
        }
    }
    void refusalLeavesAWayBack()
    {
        QFETCH(QString, list);
        QFETCH(Selection, selection);
        QFETCH(QString, item);
        QFETCH(bool, guard);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // Looked up by name, since these rows carry a case name, not an index.
        const ListCase& shown = caseNamed(list);
        open(shown);

        QTableView* table = tableOf(*window);
        QAbstractItemModel* rows = table->model();
        const int last = rows->columnCount() - 1;
        QList<int> selected;
        if (selection == Selection::TwoRows)
            selected = {0, 1};
        // Pairs row 0 with the first row whose filter column differs from it; the check fails if
        // the seed list has a single site.
        if (selection == Selection::TwoRowsOfDifferentSites) {
            const QString firstSite = rows->index(0, shown.filterColumn).data().toString();
            for (int row = 1; row < rows->rowCount() && selected.isEmpty(); ++row) {
                if (rows->index(row, shown.filterColumn).data().toString() != firstSite)
                    selected = {0, row};
            }
            QVERIFY(!selected.isEmpty());
        }
        for (int row : selected)
            table->selectionModel()->select(QItemSelection(rows->index(row, 0), rows->index(row, last)),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // List request count before the press, to tell whether the refusal itself reloaded the
        // list.
        const qsizetype loads = (*standIn)->requestsTo(shown.listPath).size();
        QPushButton* pressed = button(*window, item);
        // Guard rows expect a disabled button, which ignores mouse clicks, so its clicked signal
        // is emitted directly to run the handler.
        QCOMPARE(pressed->isEnabled(), !guard);
        if (guard)
            emit pressed->clicked();
        else
            QTest::mouseClick(pressed, Qt::LeftButton);
        // Without an expected text, no dialog may appear; otherwise exactly one of the given kind
        // and text.
        if (text.isEmpty()) {
            QCOMPARE(dialogs->count(), 0);
        } else {
            QCOMPARE(dialogs->count(), 1);
            QCOMPARE(int(dialogs->last().kind), kind);
            QCOMPARE(dialogs->last().text, text);
        }
        auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("swDisplayForm"));
        // A refusal opens no page, so the stack still holds only the list.
        QCOMPARE(stack->count(), 1);

        // A list reply comes in while the refusal is shown: the one the refusal asked for, or else a late
        // one of an earlier load.
        if ((*standIn)->requestsTo(shown.listPath).size() == loads)
            window->requestListData();
        // Waits for a new request and for every reply to be handled.
        QTRY_VERIFY((*standIn)->requestsTo(shown.listPath).size() > loads && requestsOut(window.get()) == 0);

        QPushButton* action = button(*window, "btnDisplayFormAction");
        QPushButton* cancel = button(*window, "btnDisplayFormCancelAction");
        QVERIFY(action->isVisible());
        // Action stays disabled while Cancel remains usable.
        QVERIFY(!action->isEnabled());
        QVERIFY(cancel->isVisible());
        QVERIFY(cancel->isEnabled());
        QCOMPARE(stack->currentIndex(), 0);

        // Cancel restores the search field, the filter box and multiple-row selection, and
        // unchecks the pressed button.
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(cancel->isHidden());
        QVERIFY(action->isHidden());
        QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch"))->isVisible());
        QVERIFY(filterBoxOf(*window)->isVisible());
        QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
        QVERIFY(!pressed->isChecked());
        QTRY_COMPARE(requestsOut(window.get()), 0);

        // A row can be chosen again, and the item buttons follow it.
        table = tableOf(*window);
        rows = table->model();
        table->clearSelection();
        QVERIFY(!button(*window, "btnDisplayFormEdit")->isEnabled());
        // The first visible column, since a hidden column has no area to click. Example: Control
        // hides columns 0 and 1, so the click lands in column 2.
        int column = 0;
        while (table->isColumnHidden(column))
            ++column;
        const QModelIndex cell = rows->index(0, column);
        // Scrolling first keeps the cell inside the viewport, so the click hits it.
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        // Exactly row 0 is selected, and the item buttons follow the selection.
        QCOMPARE(table->selectionModel()->selectedRows(0).size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows(0).first().row(), 0);
        QVERIFY(button(*window, "btnDisplayFormEdit")->isEnabled());
        QVERIFY(button(*window, "btnDisplayFormDelete")->isEnabled());
        QVERIFY(button(*window, "btnDisplayFormCancelSelection")->isEnabled());
        dialogs->clear();
    }

    void refusedListShowsTheServersMessage_data() { addCaseRows(); }
    void refusedListShowsTheServersMessage()
    {
        QFETCH(int, which);
        const ListCase& list = cases().at(which);
        open(list);

        (*standIn)->scriptNextReply(
            list.listPath,
            ScriptedReply{200, R"({"Status":false,"Message":"No access.","Info":null})", 0, false});
        window->refresh();
        QTRY_COMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        // The box shows the server's message followed by a carriage return and line feed.
        QCOMPARE(dialogs->last().text, QStringLiteral("No access.\r\n"));
        // The rows of the last good load stay after the refusal.
        QCOMPARE(tableOf(*window)->model()->rowCount(), seedRecords(list));
        dialogs->clear();
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestListWindows, "dejavu")
#include "tst_listwindows.moc"
