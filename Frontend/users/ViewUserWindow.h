#pragma once

#include "api/TableData.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class GetUserDetailWorker;
class GetUserNotificationsWorker;
class QStandardItemModel;

namespace Ui {
class UserViewWindow;
}

// A read-only page of one user: the details, the sites with the roles held at the chosen site, and the
// notification bands the user is a member of, with their export.
class ViewUserWindow : public QWidget
{
    Q_OBJECT
public:
    // The token is accepted for the list window's sake; neither request carries it.
    ViewUserWindow(QWidget* parent, QString userID, QString jwt);
    ~ViewUserWindow() override;

private:
    void ShowUserDetails(bool Status, stUSR_OBJECT record, QString msg);
    void ShowSiteRoles(QModelIndex index);
    void FillNotificationsTable(bool status, TableData data);
    void ExportNotifications();
    void showWorkerError(QString error);

    std::unique_ptr<Ui::UserViewWindow> ui;
    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* notificationsModel = nullptr;
    QStandardItemModel* rolesModel = nullptr;
    stUSR_OBJECT user;
    GetUserDetailWorker* detailWorker = nullptr;
    GetUserNotificationsWorker* notificationsWorker = nullptr;
};
