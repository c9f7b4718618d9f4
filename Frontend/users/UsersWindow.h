#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

#include <QPointer>

class AlterUsersWindow;
class ViewUserWindow;

// The Users page: every user with the sites they belong to, filtered by site; New, Edit of one user
// (its Details sub-page) and View open the user pages.
class UsersWindow : public DisplayForm
{
    Q_OBJECT
public:
    UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

    void newItem() override;
    void editItem() override;
    void viewItemDetails() override;
    void closeActionPage() override;

private:
    void showDetailsPage();

    bool isAdmin = false;
    QPointer<AlterUsersWindow> alterPage;
    QPointer<ViewUserWindow> viewPage;
};
