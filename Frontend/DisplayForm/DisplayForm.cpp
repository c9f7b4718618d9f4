/*
 * Runs a list window's table, its filter and search boxes and its form pages, with the table
 * showing searchFilter over listFilter over a read-only model of the last list reply. The
 * constructor wires the widgets and workers. refresh() asks the list and filter workers again, and
 * listDataReady() swaps in the new table, fits its rows, restores the remembered selection and
 * places the columns. An item button goes through runItemButton(), which looks up its row in
 * itemActions, runs the overridable operation and narrows the table to the action state. The
 * page's ActionComplete or Cancel reaches finishAction(), which remembers and tints the selected
 * ids and reloads the list. actionOpen, tintStale, actionedItems and rememberedSelection carry
 * state between these steps.
 */
#include "Frontend/DisplayForm/DisplayForm.h"

#include "ui_DisplayForm.h"

#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/HighlightedRowDelegate.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"
#include "common/VisibleRowFitter.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFile>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStandardItemModel>

#include <algorithm>
#include <iterator>

namespace {

using ItemButton = DisplayForm::ItemButton;

// What each item button does: its operation runs before the table is simplified, or, for the pages that
// only show, after the action region is shown; the caption is set last, over any the operation set.
struct ItemAction {
    // The button this row describes; actionOf() finds a row by this value.
    ItemButton button;
    // A pointer to a member of the generated form class, so one table can name each widget before
    // any form object exists.
    QPushButton* Ui::DisplayForm::*widget;
    // The slot its clicked signal is connected to in the constructor.
    void (DisplayForm::*clicked)();
    // The overridable item operation, called through this pointer so a list window's override
    // runs.
    void (DisplayForm::*operation)();
    // True: the operation runs while the full table is still shown, and the table is narrowed
    // afterwards; false: the table is narrowed and the Action and Cancel buttons shown first.
    bool operationFirst;
    const char* caption;
};

// Each of the eight ItemButton values has exactly one row here, which is what lets actionOf()
// dereference its search result unchecked.
const ItemAction itemActions[] = {
    {ItemButton::New, &Ui::DisplayForm::btnDisplayFormNew, &DisplayForm::btnDisplayFormNewClicked,
     &DisplayForm::newItem, true, "Create"},
    {ItemButton::Edit, &Ui::DisplayForm::btnDisplayFormEdit, &DisplayForm::btnDisplayFormEditClicked,
     &DisplayForm::editItem, true, "Update"},
    {ItemButton::Delete, &Ui::DisplayForm::btnDisplayFormDelete, &DisplayForm::btnDisplayFromDeleteClicked,
     &DisplayForm::deleteItem, true, "Delete"},
    {ItemButton::EnableDisable, &Ui::DisplayForm::btnDisplayFormEnableDisable,
     &DisplayForm::btnDisplayFormEnableDisableClicked, &DisplayForm::enableDisableItem, true,
     "Enable/Disable"},
    {ItemButton::Swap, &Ui::DisplayForm::btnDisplayFormSwap, &DisplayForm::btnDisplayFormSwapClicked,
     &DisplayForm::swapItem, true, "Swap"},
    {ItemButton::Move, &Ui::DisplayForm::btnDisplayFormMove, &DisplayForm::btnDisplayFormMoveClicked,
     &DisplayForm::moveItem, true, "Update"},
    {ItemButton::Maintenance, &Ui::DisplayForm::btnDisplayFromMaintenace,
     &DisplayForm::btnDisplayFromMaintenanceClicked, &DisplayForm::maintainItem, false, "Create"},
    {ItemButton::ViewDetails, &Ui::DisplayForm::btnDisplayFormViewDetails,
     &DisplayForm::btnDisplayFormViewDetailsClicked, &DisplayForm::viewItemDetails, false, "Refresh"},
};

// Linear search over the eight rows; always finds one, because every enumerator is listed in
// itemActions.
const ItemAction& actionOf(ItemButton which)
{
    return *std::find_if(std::begin(itemActions), std::end(itemActions),
                         [which](const ItemAction& action) { return action.button == which; });
}

bool contains(const std::vector<ItemButton>& buttons, ItemButton which)
{
    return std::find(buttons.cbegin(), buttons.cend(), which) != buttons.cend();
}

} // namespace

DisplayForm::DisplayForm(QWidget* parent, QString userEmail, QString jwt)
    : QWidget(parent)
    , userEmail(std::move(userEmail))
    , jwt(std::move(jwt))
    , ui(std::make_unique<Ui::DisplayForm>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);

    // The models are created before the view is given one, so the chain is complete when the table
    // first shows it.
    listModel = new TableDataModel(makeTable());
    filterModel = new QStandardItemModel;
    // The chain is listModel, then listFilter, then searchFilter, then the view; shownRowsOf()
    // relies on this exact stacking for its fast path.
    listFilter.setSourceModel(listModel);
    searchFilter.setSourceModel(&listFilter);
    ui->tbDisplayFormAll->setModel(&searchFilter);
    ui->cbDisplayFormFilterOrg->setModel(filterModel);
    // Owns no model; fitRows() asks it to fit the rows of the view whenever the shown rows change.
    rowFitter = new VisibleRowFitter(ui->tbDisplayFormAll);

    // The green rows are row numbers of the shown model: any change of its rows computes them again,
    // also a sort that leaves the header's sort indicator as it was.
    connect(&searchFilter, &QAbstractItemModel::modelReset, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::layoutChanged, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::rowsInserted, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::rowsRemoved, this, &DisplayForm::retint);

    // The organisation list is the default content of the filter box; requestFilterData() uses it
    // only when no filter worker was registered.
    filterWorker = new GetOrganisationsWorker(this, this->jwt);
    connect(filterWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &DisplayForm::filterDataReady);
    connect(filterWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    if (!Outcomes::applyStyleSheet(this, QStringLiteral(":/Frontend/DisplayForm/displayform.qss")))
        qDebug() << "Failed to load DisplayForm stylesheet.";

    connect(ui->edtDisplayFormSearch, &QLineEdit::returnPressed, this, &DisplayForm::searchReturnPressed);
    connect(ui->cbDisplayFormFilterOrg, &QComboBox::textActivated, this, &DisplayForm::filterActivated);
    connect(ui->btnDisplayFormSearchClear, &QToolButton::clicked, this, &DisplayForm::clearFilters);
    connect(ui->btnDisplayFormCancelSelection, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFormCancelSelectionClicked);
    connect(ui->btnDisplayFormRefresh, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFromRefreshClicked);
    connect(ui->btnDisplayFormExport, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormExportClicked);
    // Each item button reaches its slot through the table, so a new button needs only a new row in
    // itemActions.
    for (const ItemAction& action : itemActions)
        connect(ui.get()->*action.widget, &QPushButton::clicked, this, action.clicked);
    connect(ui->btnDisplayFormCancelAction, &QPushButton::clicked, this, &DisplayForm::finishAction);
    ui->tbDisplayFormAll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tbDisplayFormAll, &QWidget::customContextMenuRequested, this,
            &DisplayForm::onTableRightClick);
    // refresh() emits this, so the open page is closed as part of every refresh.
    connect(this, &DisplayForm::MainButtonPressed, this, &DisplayForm::closeActionPage);

    // An exclusive group, so checking one item button unchecks the one checked before.
    mainButtons = new QButtonGroup(this);
    for (QPushButton* button :
         {ui->btnDisplayFormNew, ui->btnDisplayFormEdit, ui->btnDisplayFormDelete,
          ui->btnDisplayFormEnableDisable, ui->btnDisplayFromMaintenace, ui->btnDisplayFormSwap,
          ui->btnDisplayFormMove, ui->btnDisplayFormViewDetails})
        mainButtons->addButton(button);
    mainButtons->setExclusive(true);

    subButtons = new QButtonGroup(this);
    for (QPushButton* button :
         {ui->btnDisplayFormMetadata, ui->btnDisplayFormSetup, ui->btnDisplayFormNotifications,
          ui->btnDisplayFormSites, ui->btnDisplayFormParent, ui->btnDisplayFormParameters,
          ui->btnDisplayFormRecipients, ui->btnDisplayFormAttachments, ui->btnDisplayFormSettings})
        subButtons->addButton(button);
    subButtons->setExclusive(true);

    // The captions of the columns beside the page are padded with spaces; the page takes their room.
    for (QWidget* column : {ui->vrtSubButtons, ui->vrtSubSubButtons, ui->layoutActionRegionButtons}) {
        for (QPushButton* button : column->findChildren<QPushButton*>())
            PageLayout::letPaddingGo(button);
        PageLayout::keepNarrow(column);
    }
    // The part buttons and the Action and Cancel buttons show only while a page is open; their empty
    // columns would leave gaps beside the list.
    PageLayout::hideWhenEmpty(ui->vrtSubSubButtons);
    PageLayout::hideWhenEmpty(ui->layoutActionRegionButtons);
}

DisplayForm::~DisplayForm()
{
    // The window's own workers go first, while the window is still whole: none of their replies may
    // reach it on the way out.
    for (std::vector<WorkerRequest>* workers : {&listWorkers, &filterWorkers}) {
        for (const WorkerRequest& request : *workers) {
            // A QPointer goes null if its worker was already destroyed elsewhere, and such entries
            // are skipped.
            if (request.worker) {
                request.worker->disconnect(this);
                delete request.worker.data();
            }
        }
    }
    // The proxies are members and go before the table does: nothing may hear from them on the way out,
    // and the table drops them first.
    searchFilter.disconnect();
    listFilter.disconnect();
    ui->tbDisplayFormAll->setModel(nullptr);
    // The box gets a throwaway model of its own, so it holds no pointer to filterModel once that
    // is deleted below.
    ui->cbDisplayFormFilterOrg->setModel(new QStandardItemModel(ui->cbDisplayFormFilterOrg));
    searchFilter.setSourceModel(nullptr);
    listFilter.setSourceModel(nullptr);
    delete listModel;
    delete filterModel;
    // The worker is a child of this window, but deleting it here also disconnects it before the
    // window is half torn down.
    delete filterWorker;
}

// With no list worker registered this does nothing, and the table keeps its empty start table.
void DisplayForm::requestListData()
{
    for (const WorkerRequest& request : listWorkers)
        request.send();
}

// The registered filter workers replace the organisation worker entirely; they are not asked in
// addition to it.
void DisplayForm::requestFilterData()
{
    if (filterWorkers.empty()) {
        filterWorker->SendRequest();
        return;
    }
    for (const WorkerRequest& request : filterWorkers)
        request.send();
}

// On failure the old table stays, and its columns are still placed, so the title settings apply to
// what is shown.
void DisplayForm::listDataReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        arrangeColumns();
        return;
    }

    // A read-only model over the reply's table: no item per cell, whatever the length of the list.
    auto* replacement = new TableDataModel(std::move(data));
    // The proxy moves to the new model before the old one is deleted, so it never holds a dangling
    // source.
    listFilter.setSourceModel(replacement);
    delete listModel;
    listModel = replacement;

    ui->tbDisplayFormAll->setWordWrap(true);
    // Column 0 holds the record id; it stays in the model for selectedIds(), shownRowsOf() and the
    // right-click box, but is never shown.
    ui->tbDisplayFormAll->hideColumn(0);
    fitRows();
    // Connected before selectionMemory() selects anything, so the restored selection reaches
    // updateItemButtons().
    watchTable();
    updateItemButtons();
    selectionMemory();
    // Last, so columnTitled() reads the title row of the table just loaded.
    arrangeColumns();
}

// On failure the box keeps its old list and the table keeps its filter.
void DisplayForm::filterDataReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }

    // The new model is set on the box before the old one is deleted, for the same reason as in
    // listDataReady().
    QStandardItemModel* replacement = tableToModel(data);
    ui->cbDisplayFormFilterOrg->setModel(replacement);
    delete filterModel;
    filterModel = replacement;
    // Column 1 holds the names the box shows and the table is filtered by.
    ui->cbDisplayFormFilterOrg->setModelColumn(1);
    // Index -1 with cleared edit text leaves the box showing no choice after every reload.
    ui->cbDisplayFormFilterOrg->setCurrentIndex(-1);
    ui->cbDisplayFormFilterOrg->clearEditText();

    // The box no longer shows a choice, so the table must not go on filtering by one.
    if (!listFilter.filter().isEmpty()) {
        listFilter.setFilter(QString(), -1);
        fitRows();
        highlightActionedItems();
    }
}

// New is not in this list, so it stays enabled with nothing selected; the buttons in hiddenButtons
// are hidden again on every call.
void DisplayForm::disableItemButtons()
{
    for (QPushButton* button :
         {ui->btnDisplayFormCancelSelection, ui->btnDisplayFormEnableDisable, ui->btnDisplayFormViewDetails,
          ui->btnDisplayFormEdit, ui->btnDisplayFormDelete, ui->btnDisplayFormSwap, ui->btnDisplayFormMove,
          ui->btnDisplayFromMaintenace})
        button->setEnabled(false);
    // While an action is open its region (sub buttons, Action and Cancel) belongs to it: a list reply that
    // arrives then empties the selection, and must not take away the only way back to the list.
    if (!actionOpen) {
        ui->btnDisplayFormAction->setEnabled(false);
        for (QAbstractButton* button : subButtons->buttons())
            button->hide();
        ui->btnDisplayFormCancelAction->hide();
        ui->btnDisplayFormAction->hide();
    }
    // Runs on every call, so a button hidden by a list window stays hidden whatever enable pass
    // ran before.
    for (ItemButton which : hiddenButtons)
        itemButton(which)->hide();
}

// Edit and Swap are left to updateItemButtons(), which enables them by the number of selected
// rows.
void DisplayForm::enableItemButtons()
{
    for (QPushButton* button :
         {ui->btnDisplayFormCancelSelection, ui->btnDisplayFormEnableDisable, ui->btnDisplayFormDelete,
          ui->btnDisplayFormMove, ui->btnDisplayFormViewDetails, ui->btnDisplayFromMaintenace})
        button->setEnabled(true);
}

// The base operations do nothing; runItemButton() still narrows the table, and offerCancelOnly()
// then leaves only Cancel to return.
void DisplayForm::newItem() {}
void DisplayForm::editItem() {}
void DisplayForm::deleteItem() {}
void DisplayForm::enableDisableItem() {}
void DisplayForm::swapItem() {}
void DisplayForm::moveItem() {}
void DisplayForm::viewItemDetails() {}
void DisplayForm::maintainItem() {}
// The base version only empties the stack; a list window may override it to forget its own page
// pointers too.
void DisplayForm::closeActionPage()
{
    removeFormPages();
}

void DisplayForm::finishAction()
{
    // Cleared first, so the disableItemButtons() reached through a list reload may hide the action
    // region again.
    actionOpen = false;
    resetButtonsStates();
    resetTable();
    disableSubSubSectionButtons();
    ui->btnDisplayFormCancelAction->hide();
    ui->btnDisplayFormAction->hide();

    // The selection survives simplifyTable()'s NoSelection mode, so these are the rows the page
    // acted on.
    const QModelIndexList rows = ui->tbDisplayFormAll->selectionModel()->selectedRows(0);
    // rememberedSelection is turned into a set by selectionMemory(), so the reversed order here
    // does not matter.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString id = row->data(Qt::DisplayRole).toString();
        rememberedSelection.append(id);
        actionedItems.insert(id);
    }
    // The ids just added must be tinted even if no row change follows, so the next highlight pass
    // recomputes.
    markTintStale();

    // A list window reloads its list and closes the finished (or cancelled) page.
    if (!listWorkers.empty()) {
        requestListData();
        closeActionPage();
    }
}

// Example with the default single-row set: three rows selected disables Edit, Swap, View Details
// and Maintenance and enables Delete; one row enables all five; none falls to
// disableItemButtons().
void DisplayForm::updateItemButtons()
{
    // Tinting runs first, because every selection change and every list load passes through here.
    highlightActionedItems();
    enableItemButtons();

    const qsizetype selected = ui->tbDisplayFormAll->selectionModel()->selectedRows(0).size();
    if (selected == 0) {
        disableItemButtons();
        return;
    }
    for (ItemButton which : {ItemButton::Edit, ItemButton::Swap, ItemButton::ViewDetails,
                             ItemButton::Maintenance, ItemButton::Delete}) {
        // Only these five buttons depend on the count; the rest keep what enableItemButtons() gave
        // them.
        if (contains(singleRowButtons, which))
            itemButton(which)->setEnabled(selected == 1);
        else
            itemButton(which)->setEnabled(true);
    }
}

// actionOpen is cleared before disableItemButtons(), so that call hides the sub buttons and the
// Action and Cancel buttons of the page being abandoned.
void DisplayForm::refresh()
{
    actionOpen = false;
    // A refresh forgets every tinted id, so no row is green until the next finished action.
    actionedItems.clear();
    markTintStale();
    disableItemButtons();
    requestListData();
    requestFilterData();
    resetButtonsStates();
    resetTable();
    emit MainButtonPressed();
}

// The selection is cleared before the filters change, for the reason given in filterActivated().
void DisplayForm::clearFilters()
{
    ui->tbDisplayFormAll->clearSelection();
    listFilter.setFilter(QString(), -1);
    ui->edtDisplayFormSearch->clear();
    // The search proxy stays in the chain, so it lets every row through again as well.
    searchFilter.setFilter(QString(), -1);
    watchTable();
    ui->cbDisplayFormFilterOrg->setCurrentIndex(-1);
    ui->cbDisplayFormFilterOrg->clearEditText();
    fitRows();
    highlightActionedItems();
}

void DisplayForm::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
// unchecking and restored afterwards.
void DisplayForm::resetButtonsStates()
{
    for (QButtonGroup* group : {mainButtons, subButtons}) {
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
}

// The inverse of simplifyTable(): brings back the table's own controls and multi-row selection.
void DisplayForm::resetTable()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->btnDisplayFormRefresh, ui->btnDisplayFormExport, ui->btnDisplayFormCancelSelection,
             ui->edtDisplayFormSearch, ui->cbDisplayFormFilterOrg, ui->lblFilter,
             ui->btnDisplayFormSearchClear})
        widget->show();
    ui->tbDisplayFormAll->setSelectionMode(QAbstractItemView::MultiSelection);
}

// While a page is open the table shows no controls and accepts no clicks, so the rows the page
// works on cannot change under it.
void DisplayForm::simplifyTable()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->btnDisplayFormRefresh, ui->btnDisplayFormExport, ui->btnDisplayFormCancelSelection,
             ui->edtDisplayFormSearch, ui->cbDisplayFormFilterOrg, ui->lblFilter,
             ui->btnDisplayFormSearchClear})
        widget->hide();
    ui->tbDisplayFormAll->setSelectionMode(QAbstractItemView::NoSelection);
}

void DisplayForm::enableActionRegoinButtons()
{
    ui->btnDisplayFormCancelAction->show();
    ui->btnDisplayFormAction->show();
}

// Lifts the group's exclusivity to uncheck, as resetButtonsStates() does, and also hides every sub
// button and disables Action.
void DisplayForm::disableSubSubSectionButtons()
{
    ui->btnDisplayFormAction->setEnabled(false);
    subButtons->setExclusive(false);
    for (QAbstractButton* button : subButtons->buttons()) {
        button->setChecked(false);
        button->hide();
    }
    subButtons->setExclusive(true);
}

// The remembered ids are used once: they are cleared even when none of them is shown in the new
// table.
void DisplayForm::selectionMemory()
{
    ui->tbDisplayFormAll->clearSelection();
    if (rememberedSelection.isEmpty())
        return;

    const QSet<QString> ids(rememberedSelection.cbegin(), rememberedSelection.cend());
    rememberedSelection.clear();
    QAbstractItemModel* shown = ui->tbDisplayFormAll->model();
    QItemSelection rows;
    // Rows filtered out or no longer in the list are not in shownRowsOf()'s result and are not
    // selected.
    for (int row : shownRowsOf(ids))
        rows.select(shown->index(row, 0), shown->index(row, shown->columnCount() - 1));
    // One selection change for all remembered rows, so the buttons are worked out once.
    if (!rows.isEmpty())
        ui->tbDisplayFormAll->selectionModel()->select(rows, QItemSelectionModel::Select |
                                                                 QItemSelectionModel::Rows);
}

// Cheap when called repeatedly: with a delegate present and nothing marked stale, it returns at
// once.
void DisplayForm::highlightActionedItems()
{
    if (tintDelegate && !tintStale)
        return;
    tintStale = false;

    std::vector<int> green = shownRowsOf(actionedItems);
    // A new delegate is made only when the green rows differ; example: rows {2, 5} against a
    // delegate already holding {2, 5} change nothing.
    if (tintDelegate && tintDelegate->green() == green)
        return;
    // The new delegate is installed before the old one is deleted, so the view never holds a
    // deleted delegate.
    auto* replacement = new HighlightedRowDelegate(std::move(green), {}, {}, ui->tbDisplayFormAll);
    ui->tbDisplayFormAll->setItemDelegate(replacement);
    delete tintDelegate;
    tintDelegate = replacement;
}

void DisplayForm::filterActivated(QString text)
{
    ui->edtDisplayFormSearch->clear();
    // Cleared before the rows change: a selected row that a filter hides leaves the selection without
    // any notification, and the item buttons would go on counting it.
    ui->tbDisplayFormAll->clearSelection();
    // A name from the box is a name, not a pattern: "Acme (Pty) Ltd" has to find Acme (Pty) Ltd.
    listFilter.setFilter(QRegularExpression::escape(text), filterColumn);
    // The search box was cleared above, so its filter is cleared too, but in the box's column.
    searchFilter.setFilter(QString(), filterColumn);
    fitRows();
    watchTable();
    highlightActionedItems();
}

void DisplayForm::searchReturnPressed()
{
    ui->tbDisplayFormAll->clearSelection();
    // Surrounding spaces are trimmed, so a search of " abc " matches like "abc".
    searchFilter.setFilter(ui->edtDisplayFormSearch->text().trimmed(), -1);
    highlightActionedItems();
    // Tinting runs before fitting, though the rows change here either way; the retint connection
    // recomputes the tint as well.
    fitRows();
}

void DisplayForm::btnDisplayFormCancelSelectionClicked()
{
    // Disabling comes before the clear, because a cleared selection reaches updateItemButtons(),
    // which would disable them again anyway.
    disableItemButtons();
    ui->tbDisplayFormAll->clearSelection();
    highlightActionedItems();
}

void DisplayForm::btnDisplayFromRefreshClicked()
{
    refresh();
}

void DisplayForm::btnDisplayFormExportClicked()
{
    // The shown model is exported, so the file holds only the rows the filter and search let
    // through.
    ExportCSV::Export(ui->tbDisplayFormAll->model(), this);
}

void DisplayForm::btnDisplayFormNewClicked()
{
    runItemButton(ItemButton::New);
}

void DisplayForm::btnDisplayFormEditClicked()
{
    runItemButton(ItemButton::Edit);
}

void DisplayForm::btnDisplayFromDeleteClicked()
{
    runItemButton(ItemButton::Delete);
}

void DisplayForm::btnDisplayFormEnableDisableClicked()
{
    runItemButton(ItemButton::EnableDisable);
}

void DisplayForm::btnDisplayFormSwapClicked()
{
    runItemButton(ItemButton::Swap);
}

void DisplayForm::btnDisplayFormMoveClicked()
{
    runItemButton(ItemButton::Move);
}

void DisplayForm::btnDisplayFormViewDetailsClicked()
{
    runItemButton(ItemButton::ViewDetails);
}

void DisplayForm::btnDisplayFromMaintenanceClicked()
{
    runItemButton(ItemButton::Maintenance);
}

// Every item button passes through here; operationFirst in its row decides the order of its steps.
void DisplayForm::runItemButton(ItemButton which)
{
    const ItemAction& action = actionOf(which);
    // The sub buttons are reset before the operation, so an operation may show and check the ones
    // its page uses.
    disableSubSubSectionButtons();
    if (action.operationFirst) {
        (this->*action.operation)();
        simplifyTable();
        enableActionRegoinButtons();
    } else {
        simplifyTable();
        enableActionRegoinButtons();
        (this->*action.operation)();
    }
    // Set after the operation, so this caption replaces any caption the operation set.
    ui->btnDisplayFormAction->setText(QString::fromLatin1(action.caption));
    // Set last: a refusal may have finished the action on its way out.
    actionOpen = true;
    // A count of 1 means only the list page is in the stack: the operation opened no page.
    if (ui->swDisplayForm->count() == 1)
        offerCancelOnly();
}

// An operation that opened no page (a refused or empty selection) leaves nothing to confirm, whatever it
// did to the Action button on its way out; Cancel is the way back to the list.
void DisplayForm::offerCancelOnly()
{
    ui->btnDisplayFormAction->setEnabled(false);
    ui->btnDisplayFormAction->show();
    ui->btnDisplayFormCancelAction->setEnabled(true);
    ui->btnDisplayFormCancelAction->show();
}

// Reads the widget through the member pointer of the button's row in itemActions.
QPushButton* DisplayForm::itemButton(ItemButton which) const
{
    return ui.get()->*actionOf(which).widget;
}

void DisplayForm::hideItemButtons(std::initializer_list<ItemButton> buttons)
{
    // Replaces any earlier list rather than adding to it; takes effect at the next
    // disableItemButtons().
    hiddenButtons.assign(buttons);
}

void DisplayForm::setSingleRowButtons(std::initializer_list<ItemButton> buttons)
{
    // Replaces the default set; an empty list makes all five buttons count-independent.
    singleRowButtons.assign(buttons);
}

void DisplayForm::filterByColumn(QString title)
{
    filterTitle = std::move(title);
}

void DisplayForm::showColumns(QStringList titles)
{
    shownTitles = std::move(titles);
}

void DisplayForm::hideColumns(QStringList titles)
{
    hiddenTitles = std::move(titles);
}

void DisplayForm::stretchColumns(Stretch how)
{
    stretch = how;
}

// The first row of a reply is its title row; -1 when there is no table, no rows, or no such title.
int DisplayForm::columnTitled(const QString& title) const
{
    const TableData table = listModel->table();
    if (!table || table->isEmpty())
        return -1;
    return int(table->first().indexOf(title));
}

void DisplayForm::arrangeColumns()
{
    // A title not found in this table leaves filterColumn at its earlier value, -1 at first.
    if (!filterTitle.isEmpty()) {
        const int column = columnTitled(filterTitle);
        if (column >= 0)
            filterColumn = column;
    }
    for (const QString& title : std::as_const(shownTitles)) {
        if (const int column = columnTitled(title); column >= 0)
            ui->tbDisplayFormAll->showColumn(column);
    }
    // Hidden titles are applied after shown ones, so a title in both lists ends hidden.
    for (const QString& title : std::as_const(hiddenTitles)) {
        if (const int column = columnTitled(title); column >= 0)
            ui->tbDisplayFormAll->hideColumn(column);
    }
    sizeColumns();
}

// Equal stretched columns cut the long titles and values of a wide list; the columns are sized to their
// contents instead, the widest text taking the spare width.
void DisplayForm::sizeColumns()
{
    // With Stretch::None the widths are left as the view set them.
    if (stretch != Stretch::None)
        PageLayout::fitColumns(ui->tbDisplayFormAll);
}

void DisplayForm::onTableRightClick(QPoint pos)
{
    const QModelIndex index = ui->tbDisplayFormAll->indexAt(pos);
    if (!index.isValid())
        return;
    // The id is read from column 0 of the clicked row, whichever column was clicked, and is
    // escaped before going into the HTML text.
    const QString id = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    Dialogs::selectableInformation(
        QStringLiteral("<style>   ::selection { background-color: #006db8; color: white; }</style>"
                       "<div>Item ID: <b>") +
        id.toHtmlEscaped() + QStringLiteral("</b></div>"));
}

void DisplayForm::addFormPage(QWidget* page)
{
    fitFormPage(page);
    swDisplayForm()->addWidget(page);
}

// On a small screen a form page scrolls rather than squeezing its fields; its fields, tables and trees
// are sized to what they show.
void DisplayForm::fitFormPage(QWidget* page)
{
    // A page that brings its own scroll area is not wrapped again.
    if (!page->findChild<QScrollArea*>())
        PageLayout::makeScrollable(page);
    PageLayout::fitPage(page);
}

bool DisplayForm::oneRowSelected(const QString& refusal) const
{
    // Selection is counted by whole rows, as selectedIds() reads them.
    if (selectedIds().size() == 1)
        return true;
    Dialogs::critical(refusal);
    return false;
}

void DisplayForm::removeFormPages()
{
    QStackedWidget* stack = ui->swDisplayForm;
    stack->setCurrentIndex(0);
    // Pages are taken from the end down to index 1, so the list page at index 0 always stays.
    while (stack->count() > 1) {
        QWidget* page = stack->widget(stack->count() - 1);
        stack->removeWidget(page);
        // Deferred deletion: finishAction() runs from a page's ActionComplete signal and closes
        // that same page, which must not be destroyed while it is still emitting.
        page->deleteLater();
    }
}

QStringList DisplayForm::selectedIds() const
{
    QModelIndexList rows = ui->tbDisplayFormAll->selectionModel()->selectedRows(0);
    // selectedRows() lists rows in the order they were selected; sorting gives view order, e.g.
    // rows selected as 4, then 1, give the ids of rows 1 and 4.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList ids;
    ids.reserve(rows.size());
    for (const QModelIndex& row : std::as_const(rows))
        ids.append(row.data(Qt::DisplayRole).toString());
    return ids;
}

// Called after every load and filter change, but each connection is made once: the QPointer lets a
// new selection model be connected if the old one is destroyed.
void DisplayForm::watchTable()
{
    QItemSelectionModel* selection = ui->tbDisplayFormAll->selectionModel();
    if (selection && selection != watchedSelection) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, &DisplayForm::updateItemButtons);
        watchedSelection = selection;
    }
    // The header is connected once, so a sort indicator change retints rather than leaving green
    // on the wrong rows.
    if (!headerWatched) {
        connect(ui->tbDisplayFormAll->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
                &DisplayForm::highlightActionedItems);
        headerWatched = true;
    }
}

std::vector<int> DisplayForm::shownRowsOf(const QSet<QString>& ids) const
{
    std::vector<int> rows;
    if (ids.isEmpty())
        return rows;

    QAbstractItemModel* shown = ui->tbDisplayFormAll->model();
    if (!shown)
        return rows;
    // The fast path holds only while the view shows the chain set up in the constructor; any other
    // model takes the full scan below.
    if (shown == &searchFilter && searchFilter.sourceModel() == &listFilter &&
        listFilter.sourceModel() == listModel) {
        // Look the ids up in the reply's own rows and map the few hits up the chain, rather than reading
        // every row through both proxies.
        const TableData table = listModel->table();
        // Row 0 of the table is its title row, so table row source is model row source - 1; e.g.
        // an id in table row 3 is model row 2, then mapped through both proxies.
        for (qsizetype source = 1; source < table->size(); ++source) {
            const QList<QString>& cells = table->at(source);
            if (cells.isEmpty() || !ids.contains(cells.first()))
                continue;
            const QModelIndex listed = listFilter.mapFromSource(listModel->index(int(source - 1), 0));
            const QModelIndex row = searchFilter.mapFromSource(listed);
            // An invalid index means a filter hides that row, and it gets no tint or selection.
            if (row.isValid())
                rows.push_back(row.row());
        }
        // The reply's order is not the shown order once the view is sorted, so the rows are sorted
        // before they are compared with the delegate's.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Without the known chain each shown row's column 0 is read, which already yields the rows in
    // ascending order.
    for (int row = 0, count = shown->rowCount(); row < count; ++row) {
        if (ids.contains(shown->index(row, 0).data(Qt::DisplayRole).toString()))
            rows.push_back(row);
    }
    return rows;
}

// Every row change of the shown model lands here: the green row numbers are view positions and
// must be recomputed.
void DisplayForm::retint()
{
    tintStale = true;
    highlightActionedItems();
}

void DisplayForm::fitRows()
{
    rowFitter->fit();
}

// List windows reach the form's widgets only through these accessors; the generated form object
// stays private.
QTableView* DisplayForm::tbDisplayFormAll() const
{
    return ui->tbDisplayFormAll;
}
QStackedWidget* DisplayForm::swDisplayForm() const
{
    return ui->swDisplayForm;
}
QWidget* DisplayForm::pDisplayForm() const
{
    return ui->pDisplayForm;
}
QLineEdit* DisplayForm::edtDisplayFormSearch() const
{
    return ui->edtDisplayFormSearch;
}
QLabel* DisplayForm::lblFilter() const
{
    return ui->lblFilter;
}
QComboBox* DisplayForm::cbDisplayFormFilterOrg() const
{
    return ui->cbDisplayFormFilterOrg;
}
QToolButton* DisplayForm::btnDisplayFormSearchClear() const
{
    return ui->btnDisplayFormSearchClear;
}
QPushButton* DisplayForm::btnDisplayFormRefresh() const
{
    return ui->btnDisplayFormRefresh;
}
QPushButton* DisplayForm::btnDisplayFormExport() const
{
    return ui->btnDisplayFormExport;
}
QPushButton* DisplayForm::btnDisplayFormCancelSelection() const
{
    return ui->btnDisplayFormCancelSelection;
}
QPushButton* DisplayForm::btnDisplayFormAction() const
{
    return ui->btnDisplayFormAction;
}
QPushButton* DisplayForm::btnDisplayFormCancelAction() const
{
    return ui->btnDisplayFormCancelAction;
}
QPushButton* DisplayForm::btnDisplayFormNew() const
{
    return ui->btnDisplayFormNew;
}
QPushButton* DisplayForm::btnDisplayFormEdit() const
{
    return ui->btnDisplayFormEdit;
}
QPushButton* DisplayForm::btnDisplayFormDelete() const
{
    return ui->btnDisplayFormDelete;
}
QPushButton* DisplayForm::btnDisplayFormEnableDisable() const
{
    return ui->btnDisplayFormEnableDisable;
}
QPushButton* DisplayForm::btnDisplayFormSwap() const
{
    return ui->btnDisplayFormSwap;
}
QPushButton* DisplayForm::btnDisplayFormMove() const
{
    return ui->btnDisplayFormMove;
}
QPushButton* DisplayForm::btnDisplayFromMaintenace() const
{
    return ui->btnDisplayFromMaintenace;
}
QPushButton* DisplayForm::btnDisplayFormViewDetails() const
{
    return ui->btnDisplayFormViewDetails;
}
QPushButton* DisplayForm::btnDisplayFormMetadata() const
{
    return ui->btnDisplayFormMetadata;
}
QPushButton* DisplayForm::btnDisplayFormSetup() const
{
    return ui->btnDisplayFormSetup;
}
QPushButton* DisplayForm::btnDisplayFormNotifications() const
{
    return ui->btnDisplayFormNotifications;
}
QPushButton* DisplayForm::btnDisplayFormParent() const
{
    return ui->btnDisplayFormParent;
}
QPushButton* DisplayForm::btnDisplayFormSites() const
{
    return ui->btnDisplayFormSites;
}
QPushButton* DisplayForm::btnDisplayFormParameters() const
{
    return ui->btnDisplayFormParameters;
}
QPushButton* DisplayForm::btnDisplayFormRecipients() const
{
    return ui->btnDisplayFormRecipients;
}
QPushButton* DisplayForm::btnDisplayFormAttachments() const
{
    return ui->btnDisplayFormAttachments;
}
QPushButton* DisplayForm::btnDisplayFormSettings() const
{
    return ui->btnDisplayFormSettings;
}
