#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

#include <QModelIndexList>
#include <QPointer>

class AlterUsersWindow;
class BulkSitesUsersWindow;
class DeleteUsersWindow;
class NotificationsUserWindow;
class ViewUserWindow;

// The Users page: every user with the sites they belong to, filtered by site; New, Edit of one user
// (its Details and Notifications sub-pages), Edit of several (their sites in bulk), Delete and View open
// the user pages.
class UsersWindow : public DisplayForm
{
    Q_OBJECT
public:
    UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

    void newItem() override;
    void editItem() override;
    void deleteItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

private:
    void showDetailsPage();
    void showNotificationsPage();
    // The selected rows (column 0) in the order the list shows them, whatever the order of selection.
    QModelIndexList selectedRowsInListOrder() const;

    bool isAdmin = false;
    QPointer<AlterUsersWindow> alterPage;
    QPointer<DeleteUsersWindow> deletePage;
    QPointer<NotificationsUserWindow> notificationsPage;
    QPointer<BulkSitesUsersWindow> bulkPage;
    QPointer<ViewUserWindow> viewPage;
};
