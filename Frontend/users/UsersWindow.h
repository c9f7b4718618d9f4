#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetUsersWorker;

// The Users page: every user with the sites they belong to, filtered by site.
class UsersWindow : public DisplayForm
{
    Q_OBJECT
public:
    UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);
    ~UsersWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;
    void updateItemButtons() override;

private:
    GetUsersWorker* usersWorker = nullptr;
    bool isAdmin = false;
};
