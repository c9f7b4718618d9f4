#pragma once

#include "api/TableData.h"
#include "common/ModelFilter.h"

#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class GetOrganisationsWorker;
class HighlightedRowDelegate;
class QButtonGroup;
class QComboBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TableDataModel;
class VisibleRowFitter;

namespace Ui {
class DisplayForm;
}

// Base of every list window: the record table with its filter box, search box and export, the item
// buttons that open form pages, the stacked widget holding the list (page 0) and the open form pages,
// and the Action and Cancel buttons that confirm or abandon the open page.
//
// A list window is what differs from this form. It names its list worker, the buttons its records have
// no use for and the column the filter box filters, and overrides the item operations it offers, each
// of which opens a page with openActionPage() (or openViewPage() for a page without a submit):
//
//     WidgetsWindow::WidgetsWindow(QWidget* parent, QString userEmail, QString jwt)
//         : DisplayForm(parent, std::move(userEmail), std::move(jwt))
//     {
//         useListWorker(new GetWidgetsWorker(this, this->jwt), &GetWidgetsWorker::AllWidgetsReady);
//         hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
//         filterByColumn(QStringLiteral("Site"));
//         stretchColumns(Stretch::EverySection);
//     }
//
//     void WidgetsWindow::editItem()
//     {
//         closeActionPage();
//         if (!oneRowSelected(QStringLiteral("Please select a single item to edit.")))
//             return;
//         openActionPage(new EditWidgetWindow(this, userEmail, selectedIds().first().toInt(), jwt),
//                        &EditWidgetWindow::SubmitWidget);
//     }
//
// The list is asked for on every refresh and again when a page finishes; its reply fills the table or
// shows the failure box, its transport failure the "Status: " box. A page's ActionComplete (or Cancel)
// remembers the selected rows, reloads the list and closes the page; a refresh closes it too.
class DisplayForm : public QWidget
{
    Q_OBJECT
public:
    // The eight item buttons, in the order of the form.
    enum class ItemButton { New, Edit, Delete, EnableDisable, Swap, Move, Maintenance, ViewDetails };
    // How the table's columns share its width after a load.
    enum class Stretch { None, EverySection, LastSection };

    DisplayForm(QWidget* parent, QString userEmail, QString jwt);
    ~DisplayForm() override;

    // The operations a list window overrides; plain virtual functions, so they can be connected.
    virtual void requestListData();
    virtual void requestFilterData();
    virtual void listDataReady(bool status, TableData data);
    virtual void filterDataReady(bool status, TableData data);
    virtual void disableItemButtons();
    virtual void enableItemButtons();
    virtual void newItem();
    virtual void editItem();
    virtual void deleteItem();
    virtual void enableDisableItem();
    virtual void swapItem();
    virtual void moveItem();
    virtual void viewItemDetails();
    virtual void maintainItem();
    virtual void closeActionPage();
    virtual void finishAction();
    virtual void updateItemButtons();

    // Back to the table state, then both lists are asked for again.
    void refresh();
    void clearFilters();
    void showWorkerError(QString error);

signals:
    void MainButtonPressed();

public slots:
    void resetButtonsStates();
    void resetTable();
    void simplifyTable();
    void enableActionRegoinButtons();
    void disableSubSubSectionButtons();
    void selectionMemory();
    void highlightActionedItems();
    void filterActivated(QString text);
    void searchReturnPressed();
    void btnDisplayFormCancelSelectionClicked();
    void btnDisplayFromRefreshClicked();
    void btnDisplayFormExportClicked();
    void btnDisplayFormNewClicked();
    void btnDisplayFormEditClicked();
    void btnDisplayFromDeleteClicked();
    void btnDisplayFormEnableDisableClicked();
    void btnDisplayFormSwapClicked();
    void btnDisplayFormMoveClicked();
    void btnDisplayFormViewDetailsClicked();
    void btnDisplayFromMaintenanceClicked();
    void onTableRightClick(QPoint pos);

protected:
    // The declarative part: what a list window sets in its constructor.

    // The worker whose table fills the list: asked by requestListData() (on every refresh and when a
    // page finishes), its reply loaded by listDataReady(), its transport failure shown by
    // showWorkerError(). The worker should be a child of the window.
    template <typename Worker> void useListWorker(Worker* worker, void (Worker::*ready)(bool, TableData))
    {
        connect(worker, ready, this, &DisplayForm::listDataReady);
        connect(worker, &Worker::WorkerError, this, &DisplayForm::showWorkerError);
        listWorkers.push_back({worker, [worker] { worker->SendRequest(); }});
    }
    // The worker whose table fills the filter box in place of the site list.
    template <typename Worker> void useFilterWorker(Worker* worker, void (Worker::*ready)(bool, TableData))
    {
        connect(worker, ready, this, &DisplayForm::filterDataReady);
        connect(worker, &Worker::WorkerError, this, &DisplayForm::showWorkerError);
        filterWorkers.push_back({worker, [worker] { worker->SendRequest(); }});
    }
    // Item buttons this list has no use for: hidden from the first refresh on.
    void hideItemButtons(std::initializer_list<ItemButton> buttons);
    // Item buttons enabled only while exactly one row is selected (by default Edit, Swap, View Details
    // and Maintenance); the others of these five are enabled for any number of selected rows.
    void setSingleRowButtons(std::initializer_list<ItemButton> buttons);
    // The column that the filter box filters, by its title in the list's title row.
    void filterByColumn(QString title);
    // Columns shown or hidden beside the hidden id column, by title.
    void showColumns(QStringList titles);
    void hideColumns(QStringList titles);
    void stretchColumns(Stretch stretch);

    // Form pages.

    // Closes the open page and opens this one: the Action button submits it, its ActionComplete
    // finishes the action, and it is shown with the Action button enabled.
    template <typename Page, typename Submit> Page* openActionPage(Page* page, Submit submit)
    {
        closeActionPage();
        addActionPage(page);
        showActionPage(page, submit);
        return page;
    }
    // Closes the open page and shows this one without an Action button; Cancel closes it.
    template <typename Page> Page* openViewPage(Page* page)
    {
        closeActionPage();
        btnDisplayFormAction()->hide();
        addFormPage(page);
        swDisplayForm()->setCurrentWidget(page);
        return page;
    }
    // Adds a page to the stack without showing it, its ActionComplete finishing the action: for forms
    // of several pages, which the sub buttons switch between with showActionPage().
    template <typename Page> Page* addActionPage(Page* page)
    {
        addFormPage(page);
        connect(page, &Page::ActionComplete, this, &DisplayForm::finishAction);
        return page;
    }
    template <typename Page, typename Submit> void showActionPage(Page* page, Submit submit)
    {
        swDisplayForm()->setCurrentWidget(page);
        connectActionButton(page, submit);
        btnDisplayFormAction()->setEnabled(true);
    }
    // Points the Action button at the open page's submit operation, and at nothing else.
    template <typename Receiver, typename Slot> void connectActionButton(const Receiver* page, Slot submit)
    {
        disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
        connect(btnDisplayFormAction(), &QPushButton::clicked, page, submit);
    }
    void addFormPage(QWidget* page);
    // Shows page 0 and removes every form page from the stack, each scheduled for deletion; the list
    // window forgets its pointers to them itself.
    void removeFormPages();
    // True when exactly one row is selected; otherwise the refusal is shown in a critical box.
    bool oneRowSelected(const QString& refusal) const;
    // The record id (column 0) of every selected row of the table, in the order of the rows shown.
    QStringList selectedIds() const;

    // The form's widgets, named as in the form.
    QTableView* tbDisplayFormAll() const;
    QStackedWidget* swDisplayForm() const;
    QWidget* pDisplayForm() const;
    QLineEdit* edtDisplayFormSearch() const;
    QLabel* lblFilter() const;
    QComboBox* cbDisplayFormFilterOrg() const;
    QToolButton* btnDisplayFormSearchClear() const;
    QPushButton* btnDisplayFormRefresh() const;
    QPushButton* btnDisplayFormExport() const;
    QPushButton* btnDisplayFormCancelSelection() const;
    QPushButton* btnDisplayFormAction() const;
    QPushButton* btnDisplayFormCancelAction() const;
    QPushButton* btnDisplayFormNew() const;
    QPushButton* btnDisplayFormEdit() const;
    QPushButton* btnDisplayFormDelete() const;
    QPushButton* btnDisplayFormEnableDisable() const;
    QPushButton* btnDisplayFormSwap() const;
    QPushButton* btnDisplayFormMove() const;
    QPushButton* btnDisplayFromMaintenace() const;
    QPushButton* btnDisplayFormViewDetails() const;
    QPushButton* btnDisplayFormMetadata() const;
    QPushButton* btnDisplayFormSetup() const;
    QPushButton* btnDisplayFormNotifications() const;
    QPushButton* btnDisplayFormParent() const;
    QPushButton* btnDisplayFormSites() const;
    QPushButton* btnDisplayFormParameters() const;
    QPushButton* btnDisplayFormRecipients() const;
    QPushButton* btnDisplayFormAttachments() const;
    QPushButton* btnDisplayFormSettings() const;

    // Column of the list that the filter box filters (-1: every column).
    int filterColumn = -1;
    // The table shows searchFilter, stacked over listFilter, stacked over listModel. listFilter holds the
    // filter-box choice (matched literally in filterColumn), searchFilter the search text (a
    // case-insensitive regular expression over every column).
    ModelFilter listFilter;
    ModelFilter searchFilter;
    TableDataModel* listModel = nullptr;
    QStandardItemModel* filterModel = nullptr;
    QString userEmail;
    QString jwt;
    // Record ids to select again after the next load.
    QStringList rememberedSelection;
    // Record ids acted on since the last refresh; their rows are tinted green.
    QSet<QString> actionedItems;
    QButtonGroup* mainButtons = nullptr;
    QButtonGroup* subButtons = nullptr;
    GetOrganisationsWorker* filterWorker = nullptr;

private:
    struct WorkerRequest {
        QPointer<QObject> worker;
        std::function<void()> send;
    };

    void runItemButton(ItemButton which);
    void offerCancelOnly();
    QPushButton* itemButton(ItemButton which) const;
    int columnTitled(const QString& title) const;
    void arrangeColumns();
    void sizeColumns();
    void fitFormPage(QWidget* page);
    void watchTable();
    void markTintStale() { tintStale = true; }
    void retint();
    std::vector<int> shownRowsOf(const QSet<QString>& ids) const;
    void fitRows();

    std::unique_ptr<Ui::DisplayForm> ui;
    VisibleRowFitter* rowFitter = nullptr;
    HighlightedRowDelegate* tintDelegate = nullptr;
    bool tintStale = true;
    // From an item button until Cancel, a finished page or a refresh.
    bool actionOpen = false;
    QPointer<QItemSelectionModel> watchedSelection;
    bool headerWatched = false;
    std::vector<WorkerRequest> listWorkers;
    std::vector<WorkerRequest> filterWorkers;
    std::vector<ItemButton> hiddenButtons;
    std::vector<ItemButton> singleRowButtons{ItemButton::Edit, ItemButton::Swap, ItemButton::ViewDetails,
                                             ItemButton::Maintenance};
    QString filterTitle;
    QStringList shownTitles;
    QStringList hiddenTitles;
    Stretch stretch = Stretch::None;
};
