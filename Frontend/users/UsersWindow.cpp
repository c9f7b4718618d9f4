/*
 * Users list page built on DisplayForm. The constructor chooses the list worker, hides and limits
 * item buttons, filters by the Sites column and connects the Details and Notifications sub
 * buttons. New, Edit, Delete and View each open a user page and hold it in a QPointer. Edit,
 * Delete and View first close any open page. Edit of one user adds the details and notifications
 * pages without showing them; the sub buttons then show each one. closeActionPage resets every
 * pointer, so the sub buttons find no page afterwards.
 */
#include "Frontend/users/UsersWindow.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/BulkSitesUsersWindow.h"
#include "Frontend/users/DeleteUsersWindow.h"
#include "Frontend/users/NotificationsUserWindow.h"
#include "Frontend/users/PageFit.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/workers/users/GetUsersWorker.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
    , isAdmin(isAdmin)
{
    // The list is filled from the worker's AllUsersReady reply.
    useListWorker(new GetUsersWorker(this, this->jwt), &GetUsersWorker::AllUsersReady);
    hideItemButtons({ItemButton::EnableDisable, ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    // Several users are edited together: their sites are given in bulk.
    setSingleRowButtons({ItemButton::Swap, ItemButton::ViewDetails, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Sites"));
    stretchColumns(Stretch::LastSection);
    // The Sites column is kept in view, since it is the one the list filters on.
    keepColumnInView(tbDisplayFormAll(), QStringLiteral("Sites"));
    btnDisplayFormAction()->setEnabled(false);

    // Once here rather than on every Edit, so that the sub button never gathers connections.
    connect(btnDisplayFormMetadata(), &QPushButton::clicked, this, &UsersWindow::showDetailsPage);
    connect(btnDisplayFormNotifications(), &QPushButton::clicked, this, &UsersWindow::showNotificationsPage);
}

QModelIndexList UsersWindow::selectedRowsInListOrder() const
{
    // Selected rows come in the order they were selected; sorting by row turns rows 5 then 2 into
    // 2, 5.
    QModelIndexList rows = tbDisplayFormAll()->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& left, const QModelIndex& right) { return left.row() < right.row(); });
    return rows;
}

void UsersWindow::newItem()
{
    alterPage = openActionPage(new AlterUsersWindow(this, userEmail, false, isAdmin, QString(), jwt),
                               &AlterUsersWindow::SubmitUser);
}

void UsersWindow::editItem()
{
    // The open page and its pointers are cleared first, so no earlier page outlives a new Edit.
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return;
    // Several users go to the bulk sites page, given the selected rows in list order and the
    // list's model.
    if (ids.size() > 1) {
        bulkPage = openActionPage(new BulkSitesUsersWindow(this, userEmail, selectedRowsInListOrder(),
                                                           tbDisplayFormAll()->model(), jwt),
                                  &BulkSitesUsersWindow::SubmitBulkSites);
        return;
    }
    // The list stays in view and Action disabled until a sub button shows a page; both pages start
    // loading at once.
    btnDisplayFormMetadata()->show();
    btnDisplayFormNotifications()->show();
    // Both pages are created here for the first selected user only.
    alterPage = addActionPage(new AlterUsersWindow(this, userEmail, true, isAdmin, ids.first(), jwt));
    notificationsPage = addActionPage(new NotificationsUserWindow(this, userEmail, ids.first(), jwt));
}

void UsersWindow::deleteItem()
{
    closeActionPage();
    const QModelIndexList rows = selectedRowsInListOrder();
    if (rows.isEmpty())
        return;
    // Delete gets every selected row in list order and reads them from the list's model.
    deletePage =
        openActionPage(new DeleteUsersWindow(this, userEmail, rows, tbDisplayFormAll()->model(), jwt),
                       &DeleteUsersWindow::ConfirmAction);
}

void UsersWindow::showNotificationsPage()
{
    // The pointer is null once the page is gone or closeActionPage has run, and then the button
    // does nothing.
    if (notificationsPage)
        showActionPage(notificationsPage.data(), &NotificationsUserWindow::SubmitUnsubscribe);
}

void UsersWindow::showDetailsPage()
{
    if (alterPage)
        showActionPage(alterPage.data(), &AlterUsersWindow::SubmitUser);
}

void UsersWindow::viewItemDetails()
{
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return;
    // View shows only the first selected user.
    viewPage = openViewPage(new ViewUserWindow(this, ids.first(), jwt));
}

void UsersWindow::closeActionPage()
{
    // The base closes the page; every pointer is then reset so that no later call reaches a closed
    // page.
    DisplayForm::closeActionPage();
    alterPage = nullptr;
    deletePage = nullptr;
    notificationsPage = nullptr;
    bulkPage = nullptr;
    viewPage = nullptr;
}
