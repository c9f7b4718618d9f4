#pragma once

#include "api/ApiSettings.h"
#include "api/TableData.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

#include <memory>

class AlterUserWorker;
class GetOrganisationsWorker;
class GetUserDetailWorker;
class GetUserRolesWorker;
class ResetUserPasswordWorker;
class UserSitesEditor;

namespace Ui {
class AlterUsersWindow;
}

// The page that creates a user or edits one: details, the sites the user may see with the user's roles
// at each, and (for administrators, on an existing user) a password reset.
class AlterUsersWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AlterUsersWindow(QWidget* parent = nullptr,
                              QString userEmail = ApiSettings::instance().errorEmail(), bool isEdit = false,
                              bool isAdmin = false, QString userID = QString(), QString jwt = QString());
    ~AlterUsersWindow() override;

    // Run by the list window's Action button.
    void SubmitUser();

    // The text of the Reset Password tooltip for an installation's default password (empty: not named).
    static QString resetPasswordToolTip(const QString& defaultPassword);

signals:
    void ActionComplete();

public slots:
    void UpdateObject();
    void ResetModel();
    void cbUserSitesActivated(int index);
    void tbUserSitesClicked(QModelIndex index);
    void tbUserRolesClicked(QModelIndex index);
    void tbUserUnassignedRolesDoubleClicked(QModelIndex index);
    void tbUserAssignedRolesDoubleClicked(QModelIndex index);
    void btnUserUnassignedToAssignedClicked();
    void btnUserAssignedToUnassignedClicked();
    void btnUserSiteAddClicked();
    void btnUserSiteRemovedClicked();
    void btnUserResetPasswordClicked();

private:
    void FillSitesCombo(bool status, TableData data);
    void FillRolesTables(bool status, TableData data);
    void ShowUserDetails(bool Status, stUSR_OBJECT user, QString msg);
    void ShowAlterResult(bool Status, QString message);
    void ShowPasswordResetResult(bool Status, QString message);
    void showWorkerError(QString error);

    std::unique_ptr<Ui::AlterUsersWindow> ui;
    GetOrganisationsWorker* organisationsWorker = nullptr;
    GetUserRolesWorker* rolesWorker = nullptr;
    GetUserDetailWorker* detailWorker = nullptr;
    AlterUserWorker* alterWorker = nullptr;
    ResetUserPasswordWorker* resetWorker = nullptr;
    UserSitesEditor* sitesEditor = nullptr;
    QString userEmail;
    bool isEdit = false;
    QString userID;
    stUSR_OBJECT user;
    // An edit sends the user's whole site list, so it waits for the list the server holds.
    bool detailsReceived = false;
};
