#include "ModalDialogs.h"
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/DisplayForm/DisplayForm.h"
#include "common/HighlightedRowDelegate.h"
#include "common/InfoPopupWidget.h"
#include "common/TableHelpers.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Titles of the four columns; column 0 holds the record id, which the view keeps hidden.
const QStringList ListTitles{"ID", "Name", "Site", "Contact"};

// A list of records: id, name, site, contact.
TableData listTable(const QList<QStringList>& records, const QStringList& titles = ListTitles)
{
    TableData table = makeTable();
    table->append(titles);
    for (const QStringList& record : records)
        table->append(record);
    return table;
}

// The site texts are picked for the filter tests: a bracketed site name and the same name without
// brackets, plus Park, Park North and lowercase park. Record 6 has 77 in its contact, so a search
// for 77 matches two rows.
TableData sampleList()
{
    return listTable({{"1", "Pump 1", "Acme (Pty) Ltd", "Ann"},
                      {"2", "Pump 2", "Acme Pty Ltd", "Bob"},
                      {"3", "Meter 3", "Park", "Cid"},
                      {"4", "Meter 4", "Park North", "Dee"},
                      {"5", "Gauge 5", "park", "Eve"},
                      {"6", "Gauge 6", "Other", "Fay 77"},
                      {"77", "Valve 77", "Other", "Gus"}});
}

// Four sites, with the site name in column 1. It has no entry for Park North or lowercase park,
// yet the Park choice still shows those rows.
TableData siteList()
{
    TableData table = makeTable();
    table->append(
        {"OrganisationID", "Site", "Parent", "ContactPerson", "QLNVRNumber", "TotalDevices", "TotalUsers"});
    table->append({"10", "Acme (Pty) Ltd", "Acme Group", "Ann", "QLNVR-1", "2", "1"});
    table->append({"11", "Acme Pty Ltd", "Acme Group", "Bob", "QLNVR-2", "1", "1"});
    table->append({"12", "Park", "Parks", "Cid", "QLNVR-3", "1", "0"});
    table->append({"13", "Other", "", "Fay", "QLNVR-4", "0", "0"});
    return table;
}

// A form page as the list windows open them.
class FormPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int submits = 0;

public slots:
    void submit() { ++submits; }

signals:
    void ActionComplete();
};

// A list window as the real ones are written: its list arrives from requestListData(), its pages
// follow the form-page protocol.
class ListWindow : public DisplayForm
{
    Q_OBJECT
public:
    // filterColumn 2 makes the site box filter on the Site column. Tying MainButtonPressed to
    // closeActionPage makes a main button, such as Refresh, close any open page.
    explicit ListWindow(QString token = QStringLiteral("token"))
        : DisplayForm(nullptr, QStringLiteral("admin@dorvik.test"), std::move(token))
    {
        filterColumn = 2;
        connect(this, &DisplayForm::MainButtonPressed, this, &ListWindow::closeActionPage);
    }

    // What the next list request answers with (nothing: the test answers itself).
    TableData nextList;
    // The site list is asked of the server only where a test starts the stand-in.
    bool askServerForSites = false;
    // Each starts at zero with a new window; a test resets buttonUpdates itself before the click
    // it measures.
    int listRequests = 0;
    int filterRequests = 0;
    int buttonUpdates = 0;
    // A QPointer, so it reads null once the page is deleted, including by deleteLater.
    QPointer<FormPage> page;

    // The request is counted even when nextList is null and nothing answers, so a test can deliver
    // the reply itself. The queued call runs after refresh returns, which is why tests wait with
    // QTRY. The lambda keeps its own copy of the shared list pointer, taken at request time.
    void requestListData() override
    {
        ++listRequests;
        if (nextList) {
            QMetaObject::invokeMethod(
                this, [this, table = nextList] { listDataReady(true, table); }, Qt::QueuedConnection);
        }
    }
    void requestFilterData() override
    {
        ++filterRequests;
        if (askServerForSites)
            DisplayForm::requestFilterData();
    }
    void updateItemButtons() override
    {
        ++buttonUpdates;
        DisplayForm::updateItemButtons();
    }
    // Removes the form pages from the stack, then forgets the page. The tests expect removed pages
    // to be deleted a little later rather than at once.
    void closeActionPage() override
    {
        removeFormPages();
        page = nullptr;
    }
    // Runs the base step first, then one reload, then closes the page. The tests expect that
    // reload's reply to re-select and tint the actioned rows.
    void finishAction() override
    {
        DisplayForm::finishAction();
        requestListData();
        closeActionPage();
    }
    void newItem() override { openPage(); }
    void editItem() override { openPage(); }
    void deleteItem() override { openPage(); }
    void enableDisableItem() override { openPage(); }
    void swapItem() override { openPage(); }
    void viewItemDetails() override { openPage(); }
    void maintainItem() override { openPage(); }

    // Closing first keeps at most one form page, so the stack stays at two widgets.
    // connectActionButton ties the Action button to this page's submit, and ActionComplete leads
    // to finishAction.
    void openPage()
    {
        closeActionPage();
        page = new FormPage(this);
        connectActionButton(page.data(), &FormPage::submit);
        connect(page, &FormPage::ActionComplete, this, &DisplayForm::finishAction);
        btnDisplayFormAction()->setEnabled(true);
        swDisplayForm()->addWidget(page);
        swDisplayForm()->setCurrentIndex(1);
    }

    // Returns {-1} when the view has no tint delegate, so no expected list, not even an empty one,
    // can match.
    std::vector<int> greenRows() const
    {
        auto* delegate = dynamic_cast<HighlightedRowDelegate*>(tbDisplayFormAll()->itemDelegate());
        return delegate ? delegate->green() : std::vector<int>{-1};
    }

    using DisplayForm::actionedItems;
    using DisplayForm::btnDisplayFormAction;
    using DisplayForm::btnDisplayFormCancelAction;
    using DisplayForm::btnDisplayFormSearchClear;
    using DisplayForm::cbDisplayFormFilterOrg;
    using DisplayForm::edtDisplayFormSearch;
    using DisplayForm::lblFilter;
    using DisplayForm::listModel;
    using DisplayForm::mainButtons;
    using DisplayForm::rememberedSelection;
    using DisplayForm::subButtons;
    using DisplayForm::swDisplayForm;
    using DisplayForm::tbDisplayFormAll;
};

// Ids in view order, after sorting and filtering, read from the hidden id column.
QStringList shownIds(const QTableView* table)
{
    QStringList ids;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids.append(model->index(row, 0).data().toString());
    return ids;
}

// Sorted by model index, so the ids come out in shown row order.
QStringList selectedIds(const QTableView* table)
{
    QModelIndexList rows = table->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end());
    QStringList ids;
    for (const QModelIndex& row : rows)
        ids.append(row.data().toString());
    return ids;
}

int rowOf(const QTableView* table, const QString& id)
{
    return shownIds(table).indexOf(id);
}

// Ids not shown are skipped; the rows come back sorted so they can be compared with greenRows.
std::vector<int> rowsOf(const QTableView* table, const QStringList& ids)
{
    std::vector<int> rows;
    for (const QString& id : ids) {
        const int row = rowOf(table, id);
        if (row >= 0)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Clicks column 1, because the hidden column 0 has no visible cell. Scrolling first keeps rows in
// a long list clickable. In MultiSelection mode each click toggles the row.
void clickRow(QTableView* table, const QString& id)
{
    const int row = rowOf(table, id);
    QVERIFY2(row >= 0, qPrintable("no row " + id));
    table->scrollTo(table->model()->index(row, 1));
    const QRect cell = table->visualRect(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Return in the box's line edit makes the box emit textActivated with the typed text.
void chooseInFilterBox(QComboBox* box, const QString& text)
{
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

// The search takes effect on the Return key, after the text is set.
void search(ListWindow& window, const QString& text)
{
    window.edtDisplayFormSearch()->setText(text);
    QTest::keyClick(window.edtDisplayFormSearch(), Qt::Key_Return);
}

// qFatal ends the whole run when a button is missing, so a renamed object name fails loudly rather
// than returning null.
QPushButton* button(QWidget& window, const char* name)
{
    auto* found = window.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

// The eight buttons that depend on the selection; New is always enabled and so is not listed.
const QStringList ItemButtons{"btnDisplayFormEdit",
                              "btnDisplayFormSwap",
                              "btnDisplayFormViewDetails",
                              "btnDisplayFromMaintenace",
                              "btnDisplayFormCancelSelection",
                              "btnDisplayFormEnableDisable",
                              "btnDisplayFormDelete",
                              "btnDisplayFormMove"};

// The names keep the order of ItemButtons; tests sort both sides wherever the order could differ.
QStringList enabledItemButtons(QWidget& window)
{
    QStringList enabled;
    for (const QString& name : ItemButtons) {
        if (button(window, name.toLatin1().constData())->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

// The exact rich text expected around the id in the right-click box.
const QString IdBoxStart = QStringLiteral(
    "<style>   ::selection { background-color: #006db8; color: white; }</style><div>Item ID: <b>");
const QString IdBoxEnd = QStringLiteral("</b></div>");

// The view uses a custom context menu, so the event is sent straight to its viewport, carrying
// both the local and the global position.
void rightClick(QTableView* table, QPoint pos)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, table->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(table->viewport(), &event);
}

} // namespace

class TestDisplayForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAsBuilt();
    void loadsTheList();
    void headerOnlyAndEmptyLists();
    void failedListKeepsTheRows();
    void buttonsFollowTheSelection_data();
    void buttonsFollowTheSelection();
    void cancelSelectionClearsIt();
    void itemButtonsEnterTheActionState_data();
    void itemButtonsEnterTheActionState();
    void moveOpensNothingUntilCancel();
    void actionButtonSubmitsTheOpenPageOnly();
    void cancelReloadsReselectsAndTints();
    void actionCompleteReloadsAndRefreshRemovesTheTint();
    void rememberedRowHiddenByAFilterIsForgotten();
    void oneSelectionChangeUpdatesButtonsOnce();
    void filterBoxChoiceMatchesLiterally_data();
    void filterBoxChoiceMatchesLiterally();
    void typedTextThatIsNoSiteIsNoChoice();
    void searchIsACaseInsensitivePattern_data();
    void searchIsACaseInsensitivePattern();
    void searchNarrowsAChoiceAndClearShowsAll();
    void reloadKeepsChoiceAndSearch();
    void newSiteListDropsTheChoiceItNoLongerShows();
    void tintStaysOnTheRecords();
    void exportWritesTheShownRows();
    void rightClickShowsTheId_data();
    void rightClickShowsTheId();
    void idBoxIsSelectableRichText();
    void rowsFitTheirText();
    void refreshAsksBothListsAndClosesThePage();
    void filterListFailures_data();
    void filterListFailures();
    void largeList();
    void closedListLeavesNothingWithTheStyle();

private:
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ListWindow> window;
    QTableView* table = nullptr;

    void loadSample(TableData list = sampleList());
};

// Each test gets a new window, shown and exposed so mouse clicks land on laid-out cells. Dialogs
// are scripted from the start.
void TestDisplayForm::init()
{
    dialogs = std::make_unique<ScriptedDialogs>();
    window = std::make_unique<ListWindow>();
    window->resize(1223, 692);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    table = window->tbDisplayFormAll();
}

// The window is destroyed before the dialogs. The test fails if a toast is still open or a modal
// widget is still active.
void TestDisplayForm::cleanup()
{
    window.reset();
    dialogs.reset();
    QVERIFY(toastsDismissed());
    QVERIFY(!QApplication::activeModalWidget());
}

// Waits for the queued reply. The expected row count is the list size minus its title row, so 8
// rows give 7 for sampleList.
void TestDisplayForm::loadSample(TableData list)
{
    window->nextList = list;
    window->refresh();
    QTRY_COMPARE(table->model()->rowCount(), list->size() - 1);
}

void TestDisplayForm::formAsBuilt()
{
    // Captions are compared exactly, padding spaces included.
    const QList<QPair<const char*, QString>> captions{
        {"btnDisplayFormNew", "           New           "},
        {"btnDisplayFormEdit", "Edit"},
        {"btnDisplayFormDelete", "Delete"},
        {"btnDisplayFormEnableDisable", "Enable/Disable"},
        {"btnDisplayFormSwap", "Swap"},
        {"btnDisplayFormMove", "Move"},
        {"btnDisplayFromMaintenace", "Maintenance"},
        {"btnDisplayFormViewDetails", "View Details"},
        {"btnDisplayFormMetadata", "Details"},
        {"btnDisplayFormSetup", "         Setup         "},
        {"btnDisplayFormNotifications", "Notifications"},
        {"btnDisplayFormParent", "Parent"},
        {"btnDisplayFormSites", "         Sites          "},
        {"btnDisplayFormParameters", "Parameters"},
        {"btnDisplayFormRecipients", "Recipients"},
        {"btnDisplayFormAttachments", "Attachments"},
        {"btnDisplayFormSettings", "Settings"},
        {"btnDisplayFormRefresh", "       Refresh       "},
        {"btnDisplayFormExport", "Export"},
        {"btnDisplayFormCancelSelection", "Cancel"},
        {"btnDisplayFormAction", "      Update      "},
        {"btnDisplayFormCancelAction", "        Cancel       "},
    };
    for (const auto& [name, caption] : captions)
        QCOMPARE(button(*window, name)->text(), caption);

    // Eight checkable main buttons, only one checked at a time, and nine checkable sub buttons.
    QCOMPARE(window->mainButtons->buttons().size(), 8);
    QCOMPARE(window->subButtons->buttons().size(), 9);
    QVERIFY(window->mainButtons->exclusive());
    for (QAbstractButton* item : window->mainButtons->buttons() + window->subButtons->buttons())
        QVERIFY(item->isCheckable());
    // Refresh is not checkable. The disconnect that follows returns false only when nothing was
    // connected to clicked.
    QVERIFY(!button(*window, "btnDisplayFormRefresh")->isCheckable());
    // Nothing answers the Action button until a page is open.
    QVERIFY(!QObject::disconnect(window->btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr));

    QVERIFY(window->styleSheet().startsWith(QStringLiteral("DisplayForm {")));
    QCOMPARE(window->objectName(), QStringLiteral("DisplayForm"));
    QCOMPARE(window->swDisplayForm()->currentIndex(), 0);
    QCOMPARE(window->swDisplayForm()->currentWidget()->objectName(), QStringLiteral("pDisplayForm"));
    QCOMPARE(window->lblFilter()->text(), QStringLiteral("Filter by Site:"));
    QCOMPARE(window->edtDisplayFormSearch()->placeholderText(), QStringLiteral(" Search"));
    QCOMPARE(window->btnDisplayFormSearchClear()->text(), QStringLiteral("X"));

    QComboBox* box = window->cbDisplayFormFilterOrg();
    QVERIFY(box->isEditable());
    QCOMPARE(box->maxVisibleItems(), 10);
    QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);

    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(table->alternatingRowColors());
    QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    QVERIFY(table->isSortingEnabled());
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 200);
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestDisplayForm::loadsTheList()
{
    // The model tester checks the view's model for consistent change signals through every load in
    // this test.
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    loadSample();

    QCOMPARE(table->model()->columnCount(), 4);
    QCOMPARE(table->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Site"));
    QCOMPARE(shownIds(table), (QStringList{"1", "2", "3", "4", "5", "6", "77"}));
    QVERIFY(table->isColumnHidden(0));
    QVERIFY(!table->isColumnHidden(1));
    QVERIFY(table->wordWrap());
    QCOMPARE(enabledItemButtons(*window), QStringList{});
    QVERIFY(button(*window, "btnDisplayFormNew")->isEnabled());
    QVERIFY(window->btnDisplayFormAction()->isHidden());
    QVERIFY(window->btnDisplayFormCancelAction()->isHidden());
    QVERIFY(!window->btnDisplayFormAction()->isEnabled());
    for (QAbstractButton* sub : window->subButtons->buttons())
        QVERIFY(sub->isHidden());

    // A second load replaces the rows.
    window->listDataReady(true, listTable({{"9", "Only", "Park", "Zed"}}));
    // The list was loaded directly, without a request; the id column stays hidden after a second
    // load.
    QCOMPARE(shownIds(table), QStringList{"9"});
    QVERIFY(table->isColumnHidden(0));
}

void TestDisplayForm::headerOnlyAndEmptyLists()
{
    loadSample();
    // A title row with no records keeps the four columns, and a fully empty table leaves none.
    // Neither case shows a dialog.
    window->listDataReady(true, listTable({}));
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(table->model()->columnCount(), 4);
    QVERIFY(table->isColumnHidden(0));
    QCOMPARE(enabledItemButtons(*window), QStringList{});

    window->listDataReady(true, makeTable());
    QCOMPARE(table->model()->rowCount(), 0);
    QCOMPARE(table->model()->columnCount(), 0);
    QCOMPARE(dialogs->count(), 0);
}

void TestDisplayForm::failedListKeepsTheRows()
{
    loadSample();
    // A failed load carries its message in the first cell. That message is shown in a critical box
    // with CRLF appended, and the rows already shown stay.
    TableData failure = makeTable();
    failure->append({QStringLiteral("Access denied")});
    window->listDataReady(false, failure);

    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
    QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text, QStringLiteral("Access denied\r\n"));
    QCOMPARE(shownIds(table), (QStringList{"1", "2", "3", "4", "5", "6", "77"}));
}

void TestDisplayForm::buttonsFollowTheSelection_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QStringList>("enabled");

    const QStringList several{"btnDisplayFormCancelSelection", "btnDisplayFormEnableDisable",
                              "btnDisplayFormDelete", "btnDisplayFormMove"};
    // Clicks toggle rows. One row enables all eight item buttons, two or more enable only the four
    // that act on several, and a second click on a row unselects it.
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("one") << QStringList{"3"} << ItemButtons;
    QTest::newRow("two") << QStringList{"3", "5"} << several;
    QTest::newRow("three") << QStringList{"1", "77", "4"} << several;
    QTest::newRow("one selected twice is none") << QStringList{"3", "3"} << QStringList{};
    QTest::newRow("two, then one unselected") << QStringList{"3", "5", "5"} << ItemButtons;
}

void TestDisplayForm::buttonsFollowTheSelection()
{
    QFETCH(QStringList, clicked);
    QFETCH(QStringList, enabled);
    loadSample();

    for (const QString& id : clicked)
        clickRow(table, id);

    QStringList expected = enabled;
    QStringList actual = enabledItemButtons(*window);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
    QVERIFY(button(*window, "btnDisplayFormNew")->isEnabled());
    if (enabled.isEmpty())
        QVERIFY(window->btnDisplayFormAction()->isHidden() &&
                window->btnDisplayFormCancelAction()->isHidden());
}

void TestDisplayForm::cancelSelectionClearsIt()
{
    loadSample();
    clickRow(table, "2");
    clickRow(table, "4");
    QTest::mouseClick(button(*window, "btnDisplayFormCancelSelection"), Qt::LeftButton);
    QCOMPARE(selectedIds(table), QStringList{});
    QCOMPARE(enabledItemButtons(*window), QStringList{});
}

void TestDisplayForm::itemButtonsEnterTheActionState_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("New") << "btnDisplayFormNew"
                         << "Create";
    QTest::newRow("Edit") << "btnDisplayFormEdit"
                          << "Update";
    QTest::newRow("Delete") << "btnDisplayFormDelete"
                            << "Delete";
    QTest::newRow("Enable/Disable") << "btnDisplayFormEnableDisable"
                                    << "Enable/Disable";
    QTest::newRow("Swap") << "btnDisplayFormSwap"
                          << "Swap";
    QTest::newRow("View Details") << "btnDisplayFormViewDetails"
                                  << "Refresh";
    QTest::newRow("Maintenance") << "btnDisplayFromMaintenace"
                                 << "Create";
}

void TestDisplayForm::itemButtonsEnterTheActionState()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    loadSample();
    clickRow(table, "4");

    // Each data row names a button by object name and gives the caption Action should show once
    // that button opens its page.
    QPushButton* item = button(*window, name.toLatin1().constData());
    QTest::mouseClick(item, Qt::LeftButton);

    QVERIFY(item->isChecked());
    QCOMPARE(window->btnDisplayFormAction()->text(), caption);
    QVERIFY(window->btnDisplayFormAction()->isVisible());
    QVERIFY(window->btnDisplayFormAction()->isEnabled());
    QVERIFY(window->btnDisplayFormCancelAction()->isVisible());
    QVERIFY(window->page);
    QCOMPARE(window->swDisplayForm()->currentWidget(), window->page.data());
    QCOMPARE(window->swDisplayForm()->currentIndex(), 1);
    QVERIFY(window->edtDisplayFormSearch()->isHidden());
    QVERIFY(window->cbDisplayFormFilterOrg()->isHidden());
    QVERIFY(window->lblFilter()->isHidden());
    QVERIFY(button(*window, "btnDisplayFormExport")->isHidden());
    // Selection is frozen during an action, but the row already selected stays selected.
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(selectedIds(table), QStringList{"4"});
}

void TestDisplayForm::moveOpensNothingUntilCancel()
{
    loadSample();
    clickRow(table, "3");
    clickRow(table, "5");
    // ListWindow opens no page for Move, so the Action button shows disabled and the list page
    // stays current.
    QTest::mouseClick(button(*window, "btnDisplayFormMove"), Qt::LeftButton);

    QCOMPARE(window->btnDisplayFormAction()->text(), QStringLiteral("Update"));
    QVERIFY(window->btnDisplayFormAction()->isVisible());
    QVERIFY(!window->btnDisplayFormAction()->isEnabled());
    QVERIFY(window->btnDisplayFormCancelAction()->isVisible());
    QCOMPARE(window->swDisplayForm()->currentIndex(), 0);
    QVERIFY(window->edtDisplayFormSearch()->isHidden());

    // Rows cannot be selected in this state; the earlier selection stays.
    clickRow(table, "1");
    // The click on row 1 in NoSelection mode changed nothing.
    QCOMPARE(selectedIds(table), (QStringList{"3", "5"}));

    // Cancel leaves the action state: Action hides, the search returns, selection is allowed again
    // and Move is unchecked.
    QTest::mouseClick(window->btnDisplayFormCancelAction(), Qt::LeftButton);
    QVERIFY(window->btnDisplayFormAction()->isHidden());
    QVERIFY(window->edtDisplayFormSearch()->isVisible());
    QCOMPARE(table->selectionMode(), QAbstractItemView::MultiSelection);
    QVERIFY(!button(*window, "btnDisplayFormMove")->isChecked());
}

void TestDisplayForm::actionButtonSubmitsTheOpenPageOnly()
{
    loadSample();
    clickRow(table, "3");
    QTest::mouseClick(button(*window, "btnDisplayFormEdit"), Qt::LeftButton);
    QPointer<FormPage> first = window->page;
    // Delete, while Edit's page is open, replaces that page; the stack still holds two widgets.
    QTest::mouseClick(button(*window, "btnDisplayFormDelete"), Qt::LeftButton);
    QPointer<FormPage> second = window->page;
    QVERIFY(first != second);
    QCOMPARE(window->swDisplayForm()->count(), 2);

    QTest::mouseClick(window->btnDisplayFormAction(), Qt::LeftButton);
    QCOMPARE(second->submits, 1);
    // The replaced page is deleted later, not at once, hence QTRY.
    QTRY_VERIFY(!first);
}

void TestDisplayForm::cancelReloadsReselectsAndTints()
{
    loadSample();
    clickRow(table, "2");
    clickRow(table, "77");
    QTest::mouseClick(button(*window, "btnDisplayFormDelete"), Qt::LeftButton);
    QPointer<FormPage> page = window->page;
    // Taken after the page opened, so only the reload from Cancel is counted.
    const int requests = window->listRequests;

    QTest::mouseClick(window->btnDisplayFormCancelAction(), Qt::LeftButton);

    QCOMPARE(window->listRequests, requests + 1);
    QCOMPARE(window->swDisplayForm()->currentIndex(), 0);
    QCOMPARE(window->swDisplayForm()->count(), 1);
    QTRY_VERIFY(!page);
    QVERIFY(window->btnDisplayFormAction()->isHidden());
    QVERIFY(window->btnDisplayFormCancelAction()->isHidden());
    // rememberedSelection holds the ids until the reload's reply re-selects them, and it empties
    // once that queued reply is handled.
    QTRY_VERIFY(window->rememberedSelection.isEmpty());
    QCOMPARE(selectedIds(table), (QStringList{"2", "77"}));
    // The re-selected records are also tinted green, at whatever rows they now occupy.
    QCOMPARE(window->greenRows(), rowsOf(table, {"2", "77"}));
    QStringList expected{"btnDisplayFormCancelSelection", "btnDisplayFormEnableDisable",
                         "btnDisplayFormDelete", "btnDisplayFormMove"};
    QStringList actual = enabledItemButtons(*window);
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestDisplayForm::actionCompleteReloadsAndRefreshRemovesTheTint()
{
    loadSample();
    clickRow(table, "4");
    QTest::mouseClick(button(*window, "btnDisplayFormEdit"), Qt::LeftButton);
    const int requests = window->listRequests;
    emit window->page->ActionComplete();

    QCOMPARE(window->listRequests, requests + 1);
    QTRY_VERIFY(window->rememberedSelection.isEmpty());
    QCOMPARE(selectedIds(table), QStringList{"4"});
    QVERIFY(button(*window, "btnDisplayFormEdit")->isEnabled());
    QCOMPARE(window->greenRows(), rowsOf(table, {"4"}));

    // Refresh is a main button. It emits MainButtonPressed once and clears the actioned items and
    // the selection, and the tint goes once the reload arrives.
    QSignalSpy mainButton(window.get(), &DisplayForm::MainButtonPressed);
    QTest::mouseClick(button(*window, "btnDisplayFormRefresh"), Qt::LeftButton);
    QCOMPARE(mainButton.size(), 1);
    QVERIFY(window->actionedItems.isEmpty());
    QCOMPARE(enabledItemButtons(*window), QStringList{});
    QTRY_COMPARE(window->greenRows(), std::vector<int>{});
}

void TestDisplayForm::rememberedRowHiddenByAFilterIsForgotten()
{
    loadSample();
    // With nextList null, the reload from Cancel gets no reply, so the remembered id stays until
    // the test answers.
    window->nextList = nullptr; // the test answers the reload itself
    clickRow(table, "3");
    QTest::mouseClick(button(*window, "btnDisplayFormEdit"), Qt::LeftButton);
    QTest::mouseClick(window->btnDisplayFormCancelAction(), Qt::LeftButton);
    QCOMPARE(window->rememberedSelection, QStringList{"3"});

    // The pump search hides record 3, so answering the reload cannot re-select it. The remembered
    // id is then dropped, not kept for later.
    search(*window, QStringLiteral("pump"));
    window->listDataReady(true, sampleList());
    QCOMPARE(shownIds(table), (QStringList{"1", "2"}));
    QCOMPARE(selectedIds(table), QStringList{});
    QVERIFY(window->rememberedSelection.isEmpty());

    // A second reply that shows record 3 again does not bring its selection back.
    search(*window, QString());
    window->listDataReady(true, sampleList());
    QCOMPARE(selectedIds(table), QStringList{});
    QCOMPARE(enabledItemButtons(*window), QStringList{});
}

void TestDisplayForm::oneSelectionChangeUpdatesButtonsOnce()
{
    loadSample();
    // Four rounds of loads and filter changes. If any of them added a connection per round, one
    // click would update the buttons more than once.
    for (int i = 0; i < 4; ++i) {
        window->listDataReady(true, sampleList());
        window->filterActivated(QStringLiteral("Park"));
        window->clearFilters();
    }
    window->buttonUpdates = 0;
    clickRow(table, "5");
    QCOMPARE(window->buttonUpdates, 1);
}

void TestDisplayForm::filterBoxChoiceMatchesLiterally_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("a name with brackets") << "Acme (Pty) Ltd" << QStringList{"1"};
    QTest::newRow("the name without brackets") << "Acme Pty Ltd" << QStringList{"2"};
    QTest::newRow("typed in another case") << "acme (pty) ltd" << QStringList{"1"};
    // The choice is matched as literal text, ignoring case, anywhere in the site. Park matches
    // Park, Park North and park, while the bracketed name matches only itself.
    QTest::newRow("matched anywhere, any case") << "Park" << QStringList{"3", "4", "5"};
}

void TestDisplayForm::filterBoxChoiceMatchesLiterally()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, ids);
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    loadSample();
    window->filterDataReady(true, siteList());
    QComboBox* box = window->cbDisplayFormFilterOrg();
    QCOMPARE(box->count(), 4);
    QCOMPARE(box->modelColumn(), 1);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QString());

    // A choice clears any search text and the selection. The box keeps four items, because typed
    // text is never inserted.
    window->edtDisplayFormSearch()->setText(QStringLiteral("left over"));
    clickRow(table, "1");
    QSignalSpy chosen(box, &QComboBox::textActivated);
    chooseInFilterBox(box, typed);

    QCOMPARE(chosen.size(), 1);
    QCOMPARE(shownIds(table), ids);
    QCOMPARE(window->edtDisplayFormSearch()->text(), QString());
    QCOMPARE(selectedIds(table), QStringList{});
    QCOMPARE(enabledItemButtons(*window), QStringList{});
    QCOMPARE(box->count(), 4);
}

void TestDisplayForm::typedTextThatIsNoSiteIsNoChoice()
{
    loadSample();
    window->filterDataReady(true, siteList());
    QComboBox* box = window->cbDisplayFormFilterOrg();
    chooseInFilterBox(box, QStringLiteral("Park"));
    QCOMPARE(shownIds(table), (QStringList{"3", "4", "5"}));

    // Text that names no site leaves both the box and the previous filter unchanged.
    chooseInFilterBox(box, QStringLiteral("Nowhere"));
    QCOMPARE(box->count(), 4);
    QCOMPARE(shownIds(table), (QStringList{"3", "4", "5"}));
}

void TestDisplayForm::searchIsACaseInsensitivePattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");
    const QStringList all{"1", "2", "3", "4", "5", "6", "77"};
    // The search is a case-insensitive regular expression over every column, the hidden id
    // included, with surrounding spaces trimmed. "77" matches record 77 by id and record 6 by
    // contact, while "^77$" matches only the id. An invalid pattern shows no rows, and spaces
    // alone remove the search.
    QTest::newRow("any case, any column") << "METER" << QStringList{"3", "4"};
    QTest::newRow("a pattern") << "^(pump|gauge) [15]$" << QStringList{"1", "5"};
    QTest::newRow("the hidden id column counts") << "^77$" << QStringList{"77"};
    QTest::newRow("matched anywhere") << "77" << QStringList{"6", "77"};
    QTest::newRow("surrounding spaces ignored") << "   north  " << QStringList{"4"};
    QTest::newRow("only spaces remove the search") << "    " << all;
    QTest::newRow("an invalid pattern shows nothing") << "pump (" << QStringList{};
    // As a pattern the brackets form a group. So it matches the unbracketed name of record 2, not
    // the bracketed name of record 1.
    QTest::newRow("brackets are a group here") << "Acme (Pty) Ltd" << QStringList{"2"};
}

void TestDisplayForm::searchIsACaseInsensitivePattern()
{
    QFETCH(QString, text);
    QFETCH(QStringList, ids);
    QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    loadSample();
    // Record 5 is selected under a first search, so the test can check that a new search clears
    // the selection.
    search(*window, QStringLiteral("gauge"));
    clickRow(table, "5");

    search(*window, text);
    QCOMPARE(shownIds(table), ids);
    QCOMPARE(selectedIds(table), QStringList{});
    QCOMPARE(enabledItemButtons(*window), QStringList{});
}

void TestDisplayForm::searchNarrowsAChoiceAndClearShowsAll()
{
    loadSample();
    window->filterDataReady(true, siteList());
    chooseInFilterBox(window->cbDisplayFormFilterOrg(), QStringLiteral("Park"));
    // Within the Park choice, the pattern matches record 5 by name and record 4 by its contact.
    search(*window, QStringLiteral("gauge|dee"));
    QCOMPARE(shownIds(table), (QStringList{"4", "5"}));

    clickRow(table, "4");
    // The clear button drops the search, the site choice and the selection, and the id column
    // stays hidden.
    QTest::mouseClick(window->btnDisplayFormSearchClear(), Qt::LeftButton);
    QCOMPARE(shownIds(table), (QStringList{"1", "2", "3", "4", "5", "6", "77"}));
    QCOMPARE(window->edtDisplayFormSearch()->text(), QString());
    QCOMPARE(window->cbDisplayFormFilterOrg()->currentText(), QString());
    QCOMPARE(window->cbDisplayFormFilterOrg()->currentIndex(), -1);
    QCOMPARE(selectedIds(table), QStringList{});
    QVERIFY(table->isColumnHidden(0));

    // One selected row enables Edit; a second row turns it off while Delete stays on.
    clickRow(table, "6");
    QVERIFY(button(*window, "btnDisplayFormEdit")->isEnabled());
    clickRow(table, "1");
    QVERIFY(!button(*window, "btnDisplayFormEdit")->isEnabled());
    QVERIFY(button(*window, "btnDisplayFormDelete")->isEnabled());

    // A search without a choice searches every row.
    search(*window, QStringLiteral("other"));
    QCOMPARE(shownIds(table), (QStringList{"6", "77"}));
}

void TestDisplayForm::reloadKeepsChoiceAndSearch()
{
    loadSample();
    window->filterDataReady(true, siteList());
    chooseInFilterBox(window->cbDisplayFormFilterOrg(), QStringLiteral("Park"));
    search(*window, QStringLiteral("meter"));
    QCOMPARE(shownIds(table), (QStringList{"3", "4"}));

    TableData reloaded = sampleList();
    reloaded->append({"8", "Meter 8", "Park South", "Hal"});
    reloaded->append({"9", "Meter 9", "Other", "Ivy"});
    // The reload keeps both the Park choice and the meter search. Record 8 at Park South is added,
    // record 9 at Other is not.
    window->listDataReady(true, reloaded);
    QCOMPARE(shownIds(table), (QStringList{"3", "4", "8"}));

    search(*window, QStringLiteral("south"));
    QCOMPARE(shownIds(table), QStringList{"8"});
}

void TestDisplayForm::newSiteListDropsTheChoiceItNoLongerShows()
{
    loadSample();
    window->filterDataReady(true, siteList());
    chooseInFilterBox(window->cbDisplayFormFilterOrg(), QStringLiteral("Park"));
    search(*window, QStringLiteral("gauge"));
    QCOMPARE(shownIds(table), QStringList{"5"});

    // A new site list leaves the box with no choice, while the gauge search stays, so both gauges,
    // 5 and 6, show.
    window->filterDataReady(true, siteList());
    QCOMPARE(window->cbDisplayFormFilterOrg()->currentText(), QString());
    QCOMPARE(shownIds(table), (QStringList{"5", "6"}));
}

void TestDisplayForm::tintStaysOnTheRecords()
{
    loadSample();
    clickRow(table, "3");
    clickRow(table, "6");
    QTest::mouseClick(button(*window, "btnDisplayFormDelete"), Qt::LeftButton);
    QTest::mouseClick(window->btnDisplayFormCancelAction(), Qt::LeftButton);
    QTRY_VERIFY(window->rememberedSelection.isEmpty());
    QCOMPARE(selectedIds(table), (QStringList{"3", "6"}));

    // Sorting by name, descending, puts Meter 3 at row 4 and Gauge 6 at row 5. The green rows
    // follow the records, not their old positions.
    table->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    QCOMPARE(shownIds(table), (QStringList{"77", "2", "1", "4", "3", "6", "5"}));
    QCOMPARE(window->greenRows(), (std::vector<int>{4, 5}));
    QCOMPARE(selectedIds(table), (QStringList{"3", "6"}));

    // The filter leaves Meter 3, Gauge 6 and Gauge 5 in that order, so the tinted records sit at
    // rows 0 and 1. Clearing the filters keeps the sort and returns them to rows 4 and 5.
    search(*window, QStringLiteral("gauge|meter 3"));
    QCOMPARE(shownIds(table), (QStringList{"3", "6", "5"}));
    QCOMPARE(window->greenRows(), (std::vector<int>{0, 1}));

    window->clearFilters();
    QCOMPARE(window->greenRows(), (std::vector<int>{4, 5}));
}

void TestDisplayForm::exportWritesTheShownRows()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString fileName = directory.filePath(QStringLiteral("list.csv"));
    TableData list = sampleList();
    // A record with quotes and a comma checks the CSV quoting.
    list->append({"8", "Pump \"8\"", "Park", "Jo, Jr"});
    loadSample(list);
    search(*window, QStringLiteral("pump"));
    // The pump search leaves 1, 2 and 8. Sorted by name, descending, Pump 2 comes first and the
    // quoted Pump "8" last.
    table->sortByColumn(1, Qt::DescendingOrder);
    dialogs->answer(fileName);

    QTest::mouseClick(button(*window, "btnDisplayFormExport"), Qt::LeftButton);

    QCOMPARE(dialogs->count(ScriptedDialogs::Kind::SaveFile), 1);
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every field is quoted, inner quotes are doubled and lines end in CRLF. The titles and the
    // hidden id column are written, and the rows follow their shown order.
    QCOMPARE(file.readAll(), QByteArray("\"ID\",\"Name\",\"Site\",\"Contact\"\r\n"
                                        "\"2\",\"Pump 2\",\"Acme Pty Ltd\",\"Bob\"\r\n"
                                        "\"1\",\"Pump 1\",\"Acme (Pty) Ltd\",\"Ann\"\r\n"
                                        "\"8\",\"Pump \"\"8\"\"\",\"Park\",\"Jo, Jr\"\r\n"));
    // One success toast is shown once the file is written.
    QCOMPARE(InfoPopupWidget::openToasts().size(), 1);
    QCOMPARE(InfoPopupWidget::openToasts().first()->text(),
             QStringLiteral("Successfully exported table as .CSV."));
}

void TestDisplayForm::rightClickShowsTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "77"
                           << "77";
    QTest::newRow("markup is escaped") << "<i>4</i> & \"5\""
                                       << "&lt;i&gt;4&lt;/i&gt; &amp; &quot;5&quot;";
}

void TestDisplayForm::rightClickShowsTheId()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    // Two records; the second carries the id under test.
    loadSample(listTable({{"1", "First", "Park", "Ann"}, {id, "Second", "Park", "Bob"}}));

    const QRect cell = table->visualRect(table->model()->index(1, 3));
    // Right-clicking a cell of row 1, here its Contact cell, shows an information box with that
    // row's id, escaped as HTML.
    rightClick(table, cell.center());
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Information);
    QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text, IdBoxStart + shown + IdBoxEnd);

    // Below the last row there is no record.
    rightClick(table, QPoint(cell.center().x(), cell.bottom() + 3 * cell.height()));
    // The point three rows below the last cell has no index, so no second box was shown.
    QCOMPARE(dialogs->count(), 1);
}

void TestDisplayForm::idBoxIsSelectableRichText()
{
    loadSample();
    // Without scripted dialogs a real box appears, and the whenModal callback inspects it.
    dialogs.reset();
    QString title, text;
    Qt::TextFormat format = Qt::PlainText;
    Qt::TextInteractionFlags flags;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool parentless = false;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        flags = box->textInteractionFlags();
        icon = box->icon();
        parentless = box->parentWidget() == nullptr;
        box->accept();
    });
    // Row 2 of the sample list is record 3.
    rightClick(table, table->visualRect(table->model()->index(2, 1)).center());

    QCOMPARE(title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(text, IdBoxStart + "3" + IdBoxEnd);
    QCOMPARE(format, Qt::RichText);
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(parentless);
}

void TestDisplayForm::rowsFitTheirText()
{
    const QString longText = QStringLiteral("a very long contact text that cannot fit into one line of two "
                                            "hundred pixels and so wraps over several lines");
    QList<QStringList> records;
    // 400 records. Those with ids 2 and 399, at rows 1 and 398, have a contact long enough to wrap
    // over several lines at the default column width.
    for (int i = 1; i <= 400; ++i)
        records.append({QString::number(i), QStringLiteral("Name %1").arg(i), QStringLiteral("Park"),
                        i == 2 || i == 399 ? longText : QStringLiteral("Ann")});
    loadSample(listTable(records));

    QHeaderView* rows = table->verticalHeader();
    // Row 1 is in view and grows, while its neighbours keep the default height.
    QTRY_VERIFY(rows->sectionSize(1) > 2 * rows->sectionSize(0));
    QCOMPARE(rows->sectionSize(0), rows->defaultSectionSize());
    QCOMPARE(rows->sectionSize(2), rows->sectionSize(0));

    // A row fits its text once it comes into view.
    const int before = rows->sectionSize(398);
    // Row 398 kept the default height until it was scrolled into view.
    table->scrollToBottom();
    QTRY_VERIFY(rows->sectionSize(398) > 2 * rows->sectionSize(397));
    QCOMPARE(before, rows->defaultSectionSize());

    // What a full fit gives, for the rows in view.
    const int fitted = rows->sectionSize(398);
    // A fresh resizeRowToContents gives the same heights, so the fit of rows in view is a full
    // one.
    table->resizeRowToContents(398);
    QCOMPARE(rows->sectionSize(398), fitted);
    table->resizeRowToContents(397);
    QCOMPARE(rows->sectionSize(397), rows->defaultSectionSize());
}

void TestDisplayForm::refreshAsksBothListsAndClosesThePage()
{
    StandInFixture standIn;
    window = std::make_unique<ListWindow>(standIn.token());
    window->askServerForSites = true;
    window->resize(1223, 692);
    window->show();
    table = window->tbDisplayFormAll();
    window->nextList = sampleList();
    window->refresh();
    QTRY_COMPARE(table->model()->rowCount(), 7);
    QTRY_VERIFY(window->cbDisplayFormFilterOrg()->count() > 0);

    // Exactly one GET for the site list, carrying the token in its JWT header.
    const QList<RecordedRequest> requests = standIn->requestsTo(QStringLiteral("/GetOrganisations"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("GET"));
    QCOMPARE(requests.first().header("JWT"), standIn.token().toUtf8());
    QComboBox* box = window->cbDisplayFormFilterOrg();
    QCOMPARE(box->modelColumn(), 1);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Site"));
    // The box shows the Site column of the site list it received.
    QCOMPARE(box->itemText(0), box->model()->index(0, 1).data().toString());

    clickRow(table, "3");
    QTest::mouseClick(button(*window, "btnDisplayFormEdit"), Qt::LeftButton);
    QPointer<FormPage> page = window->page;
    QVERIFY(page);
    // Refresh with a page open returns to the list, removes the page and asks again for both
    // lists, giving two list requests and two site-list requests in all.
    window->refresh();
    QCOMPARE(window->swDisplayForm()->currentIndex(), 0);
    QCOMPARE(window->swDisplayForm()->count(), 1);
    QTRY_VERIFY(!page);
    QVERIFY(window->btnDisplayFormAction()->isHidden());
    QVERIFY(window->edtDisplayFormSearch()->isVisible());
    QVERIFY(!button(*window, "btnDisplayFormEdit")->isChecked());
    QTRY_COMPARE(standIn->requestsTo(QStringLiteral("/GetOrganisations")).size(), 2);
    QCOMPARE(window->listRequests, 2);
    QCOMPARE(window->filterRequests, 2);
    window.reset();
}

void TestDisplayForm::filterListFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    // A 200 reply refused with Status false shows its Message plus CRLF; other statuses show a
    // fixed text for each status.
    QTest::newRow("refused") << 200 << QByteArray(R"({"Status":false,"Message":"Token expired","Info":null})")
                             << "Token expired\r\n";
    QTest::newRow("server error") << 500 << QByteArray() << "Status: Internal server error.";
    QTest::newRow("unauthenticated") << 401 << QByteArray() << "Status: The request is unathenticated.";
}

void TestDisplayForm::filterListFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    StandInFixture standIn;
    window = std::make_unique<ListWindow>(standIn.token());
    window->askServerForSites = true;
    table = window->tbDisplayFormAll();
    // Sites are loaded up front, so the test can check that a failed reload keeps them.
    window->filterDataReady(true, siteList());

    // Only the next site-list request gets this scripted reply.
    standIn->scriptNextReply(QStringLiteral("/GetOrganisations"), ScriptedReply{status, body});
    window->refresh();
    QTRY_COMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
    QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text, shown);
    // The four earlier sites remain after the failure.
    QCOMPARE(window->cbDisplayFormFilterOrg()->count(), 4);
    window.reset();
}

void TestDisplayForm::largeList()
{
    // Every thousandth record has the bracketed site, 100 in all; the others use Site 0 to Site
    // 96.
    constexpr int Count = 100000;
    TableData list = makeTable();
    list->reserve(Count + 1);
    list->append(ListTitles);
    for (int i = 1; i <= Count; ++i) {
        list->append(
            {QString::number(i), QStringLiteral("Device %1").arg(i),
             i % 1000 == 0 ? QStringLiteral("Acme (Pty) Ltd") : QStringLiteral("Site %1").arg(i % 97),
             QStringLiteral("Person %1").arg(i % 13)});
    }
    loadSample(list);
    window->filterDataReady(true, siteList());

    clickRow(table, "5000");
    clickRow(table, "42");
    QTest::mouseClick(button(*window, "btnDisplayFormDelete"), Qt::LeftButton);
    QTest::mouseClick(window->btnDisplayFormCancelAction(), Qt::LeftButton);
    QTRY_VERIFY(window->rememberedSelection.isEmpty());
    QCOMPARE(selectedIds(table), (QStringList{"42", "5000"}));
    // The list is loaded in id order, so ids 42 and 5000 sit at rows 41 and 4999.
    QCOMPARE(window->greenRows(), (std::vector<int>{41, 4999}));

    chooseInFilterBox(window->cbDisplayFormFilterOrg(), QStringLiteral("Acme (Pty) Ltd"));
    // The choice leaves ids 1000, 2000 and so on up to 100000. Id 5000 is the fifth, at row 4, and
    // 42 is hidden.
    QCOMPARE(table->model()->rowCount(), Count / 1000);
    QCOMPARE(window->greenRows(), std::vector<int>{4});

    // Of those, only names ending in 9000 match: 9000, 19000 and so on up to 99000, ten in all. No
    // tinted record is among them.
    search(*window, QStringLiteral("^device [0-9]*9000$"));
    QCOMPARE(shownIds(table), (QStringList{"9000", "19000", "29000", "39000", "49000", "59000", "69000",
                                           "79000", "89000", "99000"}));
    QCOMPARE(window->greenRows(), std::vector<int>{});

    window->clearFilters();
    QCOMPARE(table->model()->rowCount(), Count);
    // Ids sort as text, so 99999 comes before 100000 in descending order.
    table->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("99999"));
    QCOMPARE(window->greenRows(), rowsOf(table, {"42", "5000"}));
}

// The style keeps the last item it laid out. The cells of a list read from a reply share their storage
// (here: one text), which that item must not keep alive once the list is closed.
void TestDisplayForm::closedListLeavesNothingWithTheStyle()
{
    // One QString is copied into all 60 cells and shares its storage with each of them.
    const QString shared = QString::fromLatin1("shared cell text");
    TableData list = makeTable();
    list->append(ListTitles);
    for (int i = 0; i < 20; ++i)
        list->append({QString::number(i + 1), shared, shared, shared});
    loadSample(list);
    // Makes the tint delegate the view's delegate, which the repaint then uses.
    window->highlightActionedItems();
    QVERIFY(dynamic_cast<HighlightedRowDelegate*>(table->itemDelegate()));
    table->viewport()->repaint();
    const std::weak_ptr<QList<QList<QString>>> loaded = list;
    list.reset();
    window.reset();
    // Once the test's pointer and the window are gone, nothing may still hold the list.
    QVERIFY(loaded.expired());
    // isDetached is true only when no other QString shares the storage, so no copy of a cell is
    // left behind.
    QVERIFY(shared.isDetached());
}

QTEST_MAIN(TestDisplayForm)
#include "tst_displayform.moc"
