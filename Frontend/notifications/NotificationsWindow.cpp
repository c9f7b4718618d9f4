/*
 * Drives the notification list: the list worker fills the table, and each button handler first
 * closes any open page, then opens the page for its action on the selected rows and keeps it in
 * one of five pointers. Edit opens the single-band page for one row and the bulk page for several
 * rows of one site. Delete and Enable/Disable share the review page, told apart by a mode of 1 or
 * 0. View Details opens a view page with the Action button disconnected.
 */
#include "Frontend/notifications/NotificationsWindow.h"

#include "Frontend/notifications/AlterNotificationsWindow.h"
#include "Frontend/notifications/EditBulkNotificationsWindow.h"
#include "Frontend/notifications/EditNotificationWindow.h"
#include "Frontend/notifications/NewNotificationsWindow.h"
#include "Frontend/notifications/ViewNotificationDetailsWindow.h"
#include "api/workers/notifications/GetNotificationsWorker.h"
#include "api/workers/notifications/NotificationTables.h"
#include "common/Dialogs.h"

#include <QItemSelectionModel>
#include <QTableView>

NotificationsWindow::NotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    // The list reaches the table through AllNotificationsReady of a worker that carries the token.
    useListWorker(new GetNotificationsWorker(this, this->jwt),
                  &GetNotificationsWorker::AllNotificationsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    // Several bands of one site are edited together.
    setSingleRowButtons({ItemButton::Swap, ItemButton::ViewDetails, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);
}

QModelIndexList NotificationsWindow::selectedRows() const
{
    // In the order the rows were selected.
    return tbDisplayFormAll()->selectionModel()->selectedRows(0);
}

void NotificationsWindow::newItem()
{
    closeActionPage();
    newWindow = openActionPage(new NewNotificationsWindow(this, userEmail, jwt),
                               &NewNotificationsWindow::SubmitNotification);
}

void NotificationsWindow::editItem()
{
    closeActionPage();
    const QModelIndexList rows = selectedRows();
    // With no selection nothing opens, and the page closed above stays closed.
    if (rows.isEmpty())
        return;
    if (rows.size() == 1) {
        // Column 0 of the first selected row holds the band's id as text; text that is not a
        // number gives id 0.
        editWindow = openActionPage(
            new EditNotificationWindow(this, userEmail, rows.first().data().toString().toInt(), jwt),
            &EditNotificationWindow::SubmitNotification);
        return;
    }
    // Sites are told apart by the text of the "Site" column, as the bulk page edits them.
    const int siteColumn = NotificationsTable::layout().column(u"Site");
    QAbstractItemModel* model = tbDisplayFormAll()->model();
    // Every selected row is compared with the first one; a single mismatch shows the error and
    // ends the action without opening the bulk page.
    const QString firstSite = model->index(rows.first().row(), siteColumn).data().toString();
    for (const QModelIndex& row : rows) {
        if (model->index(row.row(), siteColumn).data().toString() != firstSite) {
            Dialogs::critical(
                QStringLiteral("Selected notifications have different sites, please perform bulk "
                               "edit on notifications that belong to the same site."));
            DisplayForm::finishAction();
            return;
        }
    }
    bulkEditWindow = openActionPage(new EditBulkNotificationsWindow(this, userEmail, rows, model, jwt),
                                    &EditBulkNotificationsWindow::SubmitBulkEdit);
}

void NotificationsWindow::deleteItem()
{
    openReviewPage(1);
}

void NotificationsWindow::enableDisableItem()
{
    openReviewPage(0);
}

// Mode is 1 from Delete and 0 from Enable/Disable; the review page gets the selected rows with the
// table's model, and its ConfirmAction is hooked to the Action button.
void NotificationsWindow::openReviewPage(int mode)
{
    closeActionPage();
    alterWindow = openActionPage(
        new AlterNotificationsWindow(this, userEmail, selectedRows(), mode, tbDisplayFormAll()->model(), jwt),
        &AlterNotificationsWindow::ConfirmAction);
}

void NotificationsWindow::viewItemDetails()
{
    closeActionPage();
    const QModelIndexList rows = selectedRows();
    if (rows.isEmpty())
        return;
    disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
    viewWindow = openViewPage(
        new ViewNotificationDetailsWindow(this, userEmail, rows.first().data().toString().toInt(), jwt));
}

void NotificationsWindow::closeActionPage()
{
    // The pages go later: this also runs from inside a page's own ActionComplete. No Action runs on a
    // page that is closing.
    disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
    DisplayForm::closeActionPage();
    // All five pointers are cleared together, so none of them still points at the page being
    // closed.
    newWindow = nullptr;
    editWindow = nullptr;
    alterWindow = nullptr;
    viewWindow = nullptr;
    bulkEditWindow = nullptr;
}
