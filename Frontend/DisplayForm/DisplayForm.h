#pragma once

#include "api/TableData.h"
#include "common/ModelFilter.h"

#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class GetOrganisationsWorker;
class HighlightedRowDelegate;
class QButtonGroup;
class QComboBox;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QStackedWidget;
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
// A list window creates its own list worker in its constructor, connects the worker's table signal to
// listDataReady() and its WorkerError to showWorkerError(), overrides requestListData() to send the
// worker's request, and sets filterColumn to the column that the filter box filters.
class DisplayForm : public QWidget
{
    Q_OBJECT
public:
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
    // Form-page helpers for the list windows.
    // Points the Action button at the open page's submit operation, and at nothing else.
    template <typename Receiver, typename Slot> void connectActionButton(const Receiver* page, Slot submit)
    {
        disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
        connect(btnDisplayFormAction(), &QPushButton::clicked, page, submit);
    }
    // Shows page 0 and removes every form page from the stack, each scheduled for deletion; the list
    // window forgets its pointers to them itself.
    void removeFormPages();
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
    void watchTable();
    void markTintStale() { tintStale = true; }
    void retint();
    std::vector<int> shownRowsOf(const QSet<QString>& ids) const;
    void fitRows();

    std::unique_ptr<Ui::DisplayForm> ui;
    VisibleRowFitter* rowFitter = nullptr;
    HighlightedRowDelegate* tintDelegate = nullptr;
    bool tintStale = true;
    QPointer<QItemSelectionModel> watchedSelection;
    bool headerWatched = false;
};
