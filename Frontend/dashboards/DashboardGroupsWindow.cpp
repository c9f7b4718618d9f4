/*
 * Runs the dashboard groups list page. The constructor wires the list request and narrows the
 * shared list form. Each item action first closes any open action page, then opens a new one. New,
 * Edit and View build an AlterDashboardWindow whose two flags pick create, edit or read-only mode.
 * Delete hands the selected rows and the table's model to a DeleteDashboardWindow.
 */
#include "Frontend/dashboards/DashboardGroupsWindow.h"

#include "Frontend/dashboards/AlterDashboardWindow.h"
#include "Frontend/dashboards/DeleteDashboardWindow.h"
#include "api/workers/dashboards/GetDashboardGroupsWorker.h"
#include "common/Dialogs.h"

#include <QItemSelectionModel>
#include <QTableView>

DashboardGroupsWindow::DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetDashboardGroupsWorker(this, this->jwt),
                  &GetDashboardGroupsWorker::AllDashboardGroupsReady);
    // Swap, Move, Maintenance and Enable/Disable do not apply to dashboard groups, so their
    // buttons are hidden.
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance, ItemButton::EnableDisable});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);
}

void DashboardGroupsWindow::newItem()
{
    closeActionPage();
    // The flags false, false and group id 0 open the editor in create mode, and the Action button
    // runs its SubmitDashboardGroup.
    alterWindow = openActionPage(new AlterDashboardWindow(this, userEmail, false, false, 0, jwt),
                                 &AlterDashboardWindow::SubmitDashboardGroup);
}

void DashboardGroupsWindow::editItem()
{
    closeActionPage();
    // Edit needs exactly one selected id; with none or several a message is shown and no page
    // opens.
    if (selectedIds().size() != 1) {
        Dialogs::information(QStringLiteral("Select a single item to edit."));
        return;
    }
    alterWindow = openActionPage(
        new AlterDashboardWindow(this, userEmail, true, false, selectedIds().first().toInt(), jwt),
        &AlterDashboardWindow::SubmitDashboardGroup);
}

void DashboardGroupsWindow::viewItemDetails()
{
    closeActionPage();
    if (selectedIds().size() != 1) {
        Dialogs::information(QStringLiteral("Select a single item to view."));
        return;
    }
    // True for both flags opens the editor read-only, and no submit method is passed with it.
    alterWindow = openViewPage(
        new AlterDashboardWindow(this, userEmail, true, true, selectedIds().first().toInt(), jwt));
}

void DashboardGroupsWindow::deleteItem()
{
    closeActionPage();
    QItemSelectionModel* selection = tbDisplayFormAll()->selectionModel();
    // Without a selection model the delete page gets an empty row list.
    const QModelIndexList rows = selection ? selection->selectedRows(0) : QModelIndexList();
    deleteWindow =
        openActionPage(new DeleteDashboardWindow(this, userEmail, rows, tbDisplayFormAll()->model()),
                       &DeleteDashboardWindow::ConfirmAction);
}

void DashboardGroupsWindow::closeActionPage()
{
    removeFormPages();
    alterWindow = nullptr;
    deleteWindow = nullptr;
}
