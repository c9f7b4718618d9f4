#include "Frontend/DisplayForm/DisplayForm.h"

#include "ui_DisplayForm.h"

#include "Frontend/DisplayForm/VisibleRowFitter.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/HighlightedRowDelegate.h"
#include "common/TableHelpers.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFile>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <algorithm>

DisplayForm::DisplayForm(QWidget* parent, QString userEmail, QString jwt)
    : QWidget(parent)
    , userEmail(std::move(userEmail))
    , jwt(std::move(jwt))
    , ui(std::make_unique<Ui::DisplayForm>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);

    listModel = new TableDataModel(makeTable());
    filterModel = new QStandardItemModel;
    listFilter.setSourceModel(listModel);
    searchFilter.setSourceModel(&listFilter);
    ui->tbDisplayFormAll->setModel(&searchFilter);
    ui->cbDisplayFormFilterOrg->setModel(filterModel);
    rowFitter = new VisibleRowFitter(ui->tbDisplayFormAll);

    // The green rows are row numbers of the shown model: any change of its rows computes them again,
    // also a sort that leaves the header's sort indicator as it was.
    connect(&searchFilter, &QAbstractItemModel::modelReset, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::layoutChanged, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::rowsInserted, this, &DisplayForm::retint);
    connect(&searchFilter, &QAbstractItemModel::rowsRemoved, this, &DisplayForm::retint);

    filterWorker = new GetOrganisationsWorker(this, this->jwt);
    connect(filterWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &DisplayForm::filterDataReady);
    connect(filterWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    QFile styleSheet(QStringLiteral(":/Frontend/DisplayForm/displayform.qss"));
    if (styleSheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
        styleSheet.close();
    } else {
        qDebug() << "Failed to load DisplayForm stylesheet.";
    }

    connect(ui->edtDisplayFormSearch, &QLineEdit::returnPressed, this, &DisplayForm::searchReturnPressed);
    connect(ui->cbDisplayFormFilterOrg, &QComboBox::textActivated, this, &DisplayForm::filterActivated);
    connect(ui->btnDisplayFormSearchClear, &QToolButton::clicked, this, &DisplayForm::clearFilters);
    connect(ui->btnDisplayFormCancelSelection, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFormCancelSelectionClicked);
    connect(ui->btnDisplayFormRefresh, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFromRefreshClicked);
    connect(ui->btnDisplayFormExport, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormExportClicked);
    connect(ui->btnDisplayFormNew, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormNewClicked);
    connect(ui->btnDisplayFormEdit, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormEditClicked);
    connect(ui->btnDisplayFormDelete, &QPushButton::clicked, this, &DisplayForm::btnDisplayFromDeleteClicked);
    connect(ui->btnDisplayFormEnableDisable, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFormEnableDisableClicked);
    connect(ui->btnDisplayFormSwap, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormSwapClicked);
    connect(ui->btnDisplayFormMove, &QPushButton::clicked, this, &DisplayForm::btnDisplayFormMoveClicked);
    connect(ui->btnDisplayFormViewDetails, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFormViewDetailsClicked);
    connect(ui->btnDisplayFromMaintenace, &QPushButton::clicked, this,
            &DisplayForm::btnDisplayFromMaintenanceClicked);
    connect(ui->btnDisplayFormCancelAction, &QPushButton::clicked, this, &DisplayForm::finishAction);
    ui->tbDisplayFormAll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tbDisplayFormAll, &QWidget::customContextMenuRequested, this,
            &DisplayForm::onTableRightClick);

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
}

DisplayForm::~DisplayForm()
{
    // The proxies are members and go before the table does: nothing may hear from them on the way out,
    // and the table drops them first.
    searchFilter.disconnect();
    listFilter.disconnect();
    ui->tbDisplayFormAll->setModel(nullptr);
    ui->cbDisplayFormFilterOrg->setModel(new QStandardItemModel(ui->cbDisplayFormFilterOrg));
    searchFilter.setSourceModel(nullptr);
    listFilter.setSourceModel(nullptr);
    delete listModel;
    delete filterModel;
    delete filterWorker;
}

void DisplayForm::requestListData() {}

void DisplayForm::requestFilterData()
{
    filterWorker->SendRequest();
}

void DisplayForm::listDataReady(bool status, TableData data)
{
    if (!status) {
        Dialogs::critical(tableToText(data));
        return;
    }

    // A read-only model over the reply's table: no item per cell, whatever the length of the list.
    auto* replacement = new TableDataModel(std::move(data));
    listFilter.setSourceModel(replacement);
    delete listModel;
    listModel = replacement;

    ui->tbDisplayFormAll->setWordWrap(true);
    ui->tbDisplayFormAll->hideColumn(0);
    fitRows();
    watchTable();
    updateItemButtons();
    selectionMemory();
}

void DisplayForm::filterDataReady(bool status, TableData data)
{
    if (!status) {
        Dialogs::critical(tableToText(data));
        return;
    }

    QStandardItemModel* replacement = tableToModel(data);
    ui->cbDisplayFormFilterOrg->setModel(replacement);
    delete filterModel;
    filterModel = replacement;
    ui->cbDisplayFormFilterOrg->setModelColumn(1);
    ui->cbDisplayFormFilterOrg->setCurrentIndex(-1);
    ui->cbDisplayFormFilterOrg->clearEditText();

    // The box no longer shows a choice, so the table must not go on filtering by one.
    if (!listFilter.filter().isEmpty()) {
        listFilter.setFilter(QString(), -1);
        fitRows();
        highlightActionedItems();
    }
}

void DisplayForm::disableItemButtons()
{
    for (QPushButton* button :
         {ui->btnDisplayFormCancelSelection, ui->btnDisplayFormEnableDisable, ui->btnDisplayFormViewDetails,
          ui->btnDisplayFormEdit, ui->btnDisplayFormDelete, ui->btnDisplayFormSwap, ui->btnDisplayFormMove,
          ui->btnDisplayFormAction, ui->btnDisplayFromMaintenace})
        button->setEnabled(false);
    for (QAbstractButton* button : subButtons->buttons())
        button->hide();
    ui->btnDisplayFormCancelAction->hide();
    ui->btnDisplayFormAction->hide();
}

void DisplayForm::enableItemButtons()
{
    for (QPushButton* button :
         {ui->btnDisplayFormCancelSelection, ui->btnDisplayFormEnableDisable, ui->btnDisplayFormDelete,
          ui->btnDisplayFormMove, ui->btnDisplayFormViewDetails, ui->btnDisplayFromMaintenace})
        button->setEnabled(true);
}

void DisplayForm::newItem() {}
void DisplayForm::editItem() {}
void DisplayForm::deleteItem() {}
void DisplayForm::enableDisableItem() {}
void DisplayForm::swapItem() {}
void DisplayForm::moveItem() {}
void DisplayForm::viewItemDetails() {}
void DisplayForm::maintainItem() {}
void DisplayForm::closeActionPage() {}

void DisplayForm::finishAction()
{
    resetButtonsStates();
    resetTable();
    disableSubSubSectionButtons();
    ui->btnDisplayFormCancelAction->hide();
    ui->btnDisplayFormAction->hide();

    const QModelIndexList rows = ui->tbDisplayFormAll->selectionModel()->selectedRows(0);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString id = row->data(Qt::DisplayRole).toString();
        rememberedSelection.append(id);
        actionedItems.insert(id);
    }
    markTintStale();
}

void DisplayForm::updateItemButtons()
{
    highlightActionedItems();
    enableItemButtons();

    const qsizetype selected = ui->tbDisplayFormAll->selectionModel()->selectedRows(0).size();
    if (selected == 0) {
        disableItemButtons();
        return;
    }
    for (QPushButton* button : {ui->btnDisplayFormEdit, ui->btnDisplayFormSwap, ui->btnDisplayFormViewDetails,
                                ui->btnDisplayFromMaintenace})
        button->setEnabled(selected == 1);
}

void DisplayForm::refresh()
{
    actionedItems.clear();
    markTintStale();
    disableItemButtons();
    requestListData();
    requestFilterData();
    resetButtonsStates();
    resetTable();
    emit MainButtonPressed();
}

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
    Dialogs::critical(QStringLiteral("Status: ") + error);
}

void DisplayForm::resetButtonsStates()
{
    for (QButtonGroup* group : {mainButtons, subButtons}) {
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    }
}

void DisplayForm::resetTable()
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->btnDisplayFormRefresh, ui->btnDisplayFormExport, ui->btnDisplayFormCancelSelection,
             ui->edtDisplayFormSearch, ui->cbDisplayFormFilterOrg, ui->lblFilter,
             ui->btnDisplayFormSearchClear})
        widget->show();
    ui->tbDisplayFormAll->setSelectionMode(QAbstractItemView::MultiSelection);
}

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

void DisplayForm::selectionMemory()
{
    ui->tbDisplayFormAll->clearSelection();
    if (rememberedSelection.isEmpty())
        return;

    const QSet<QString> ids(rememberedSelection.cbegin(), rememberedSelection.cend());
    rememberedSelection.clear();
    QAbstractItemModel* shown = ui->tbDisplayFormAll->model();
    QItemSelection rows;
    for (int row : shownRowsOf(ids))
        rows.select(shown->index(row, 0), shown->index(row, shown->columnCount() - 1));
    // One selection change for all remembered rows, so the buttons are worked out once.
    if (!rows.isEmpty())
        ui->tbDisplayFormAll->selectionModel()->select(rows, QItemSelectionModel::Select |
                                                                 QItemSelectionModel::Rows);
}

void DisplayForm::highlightActionedItems()
{
    if (tintDelegate && !tintStale)
        return;
    tintStale = false;

    std::vector<int> green = shownRowsOf(actionedItems);
    if (tintDelegate && tintDelegate->green() == green)
        return;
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
    searchFilter.setFilter(QString(), filterColumn);
    fitRows();
    watchTable();
    highlightActionedItems();
}

void DisplayForm::searchReturnPressed()
{
    ui->tbDisplayFormAll->clearSelection();
    searchFilter.setFilter(ui->edtDisplayFormSearch->text().trimmed(), -1);
    highlightActionedItems();
    fitRows();
}

void DisplayForm::btnDisplayFormCancelSelectionClicked()
{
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
    ExportCSV::Export(ui->tbDisplayFormAll->model(), this);
}

void DisplayForm::btnDisplayFormNewClicked()
{
    disableSubSubSectionButtons();
    newItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Create"));
}

void DisplayForm::btnDisplayFormEditClicked()
{
    disableSubSubSectionButtons();
    editItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Update"));
}

void DisplayForm::btnDisplayFromDeleteClicked()
{
    disableSubSubSectionButtons();
    deleteItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Delete"));
}

void DisplayForm::btnDisplayFormEnableDisableClicked()
{
    disableSubSubSectionButtons();
    enableDisableItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Enable/Disable"));
}

void DisplayForm::btnDisplayFormSwapClicked()
{
    disableSubSubSectionButtons();
    swapItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Swap"));
}

void DisplayForm::btnDisplayFormMoveClicked()
{
    disableSubSubSectionButtons();
    moveItem();
    simplifyTable();
    enableActionRegoinButtons();
    ui->btnDisplayFormAction->setText(QStringLiteral("Update"));
}

void DisplayForm::btnDisplayFormViewDetailsClicked()
{
    disableSubSubSectionButtons();
    simplifyTable();
    enableActionRegoinButtons();
    viewItemDetails();
    ui->btnDisplayFormAction->setText(QStringLiteral("Refresh"));
}

void DisplayForm::btnDisplayFromMaintenanceClicked()
{
    disableSubSubSectionButtons();
    simplifyTable();
    enableActionRegoinButtons();
    maintainItem();
    ui->btnDisplayFormAction->setText(QStringLiteral("Create"));
}

void DisplayForm::onTableRightClick(QPoint pos)
{
    const QModelIndex index = ui->tbDisplayFormAll->indexAt(pos);
    if (!index.isValid())
        return;
    const QString id = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();
    Dialogs::selectableInformation(
        QStringLiteral("<style>   ::selection { background-color: #006db8; color: white; }</style>"
                       "<div>Item ID: <b>") +
        id.toHtmlEscaped() + QStringLiteral("</b></div>"));
}

void DisplayForm::removeFormPages()
{
    QStackedWidget* stack = ui->swDisplayForm;
    stack->setCurrentIndex(0);
    while (stack->count() > 1) {
        QWidget* page = stack->widget(stack->count() - 1);
        stack->removeWidget(page);
        page->deleteLater();
    }
}

QStringList DisplayForm::selectedIds() const
{
    QModelIndexList rows = ui->tbDisplayFormAll->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList ids;
    ids.reserve(rows.size());
    for (const QModelIndex& row : std::as_const(rows))
        ids.append(row.data(Qt::DisplayRole).toString());
    return ids;
}

void DisplayForm::watchTable()
{
    QItemSelectionModel* selection = ui->tbDisplayFormAll->selectionModel();
    if (selection && selection != watchedSelection) {
        connect(selection, &QItemSelectionModel::selectionChanged, this, &DisplayForm::updateItemButtons);
        watchedSelection = selection;
    }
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
    if (shown == &searchFilter && searchFilter.sourceModel() == &listFilter &&
        listFilter.sourceModel() == listModel) {
        // Look the ids up in the reply's own rows and map the few hits up the chain, rather than reading
        // every row through both proxies.
        const TableData table = listModel->table();
        for (qsizetype source = 1; source < table->size(); ++source) {
            const QList<QString>& cells = table->at(source);
            if (cells.isEmpty() || !ids.contains(cells.first()))
                continue;
            const QModelIndex listed = listFilter.mapFromSource(listModel->index(int(source - 1), 0));
            const QModelIndex row = searchFilter.mapFromSource(listed);
            if (row.isValid())
                rows.push_back(row.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    for (int row = 0, count = shown->rowCount(); row < count; ++row) {
        if (ids.contains(shown->index(row, 0).data(Qt::DisplayRole).toString()))
            rows.push_back(row);
    }
    return rows;
}

void DisplayForm::retint()
{
    tintStale = true;
    highlightActionedItems();
}

void DisplayForm::fitRows()
{
    rowFitter->fit();
}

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
