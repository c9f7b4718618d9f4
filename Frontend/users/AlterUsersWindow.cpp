/*
 * Creates a user or edits one. Construction asks for the site and role lists and, when editing,
 * for the details of userID. Those replies fill the form and a UserSitesEditor, which holds the
 * site and role tables; most slots here only pass their call on to it. SubmitUser checks the form,
 * asks for a reason when editing, copies the fields into the kept user record and sends it through
 * the alter worker. Administrators editing a user also get a password reset, which asks for a
 * reason and sends userID.
 */
#include "Frontend/users/AlterUsersWindow.h"

#include "ui_AlterUsersWindow.h"

#include "Frontend/users/PageFit.h"
#include "Frontend/users/UserFields.h"
#include "Frontend/users/UserSitesEditor.h"
#include "api/HttpWorker.h"
#include "api/objects/users/AlterUserObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/objects/users/ResetUserPasswordObject.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/AlterUserWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "api/workers/users/ResetUserPasswordWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QSizePolicy>

#include <initializer_list>
#include <utility>

AlterUsersWindow::AlterUsersWindow(QWidget* parent, QString userEmail, bool isEdit, bool isAdmin,
                                   QString userID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterUsersWindow>())
    , userEmail(std::move(userEmail))
    , isEdit(isEdit)
    , userID(std::move(userID))
{
    ui->setupUi(this);
    registerUserMetaType();

    organisationsWorker = new GetOrganisationsWorker(this, jwt);
    rolesWorker = new GetUserRolesWorker(this);
    detailWorker = new GetUserDetailWorker(this);
    alterWorker = new AlterUserWorker(this, isEdit);
    resetWorker = new ResetUserPasswordWorker(this);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterUsersWindow::FillSitesCombo);
    connect(rolesWorker, &GetUserRolesWorker::AllUserRolesReady, this, &AlterUsersWindow::FillRolesTables);
    connect(detailWorker, &GetUserDetailWorker::UserDetailsReady, this, &AlterUsersWindow::ShowUserDetails);
    connect(alterWorker, &AlterUserWorker::UserAltered, this, &AlterUsersWindow::ShowAlterResult);
    connect(resetWorker, &ResetUserPasswordWorker::PasswordReset, this,
            &AlterUsersWindow::ShowPasswordResetResult);
    // All five workers report transport errors through the same handler.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             organisationsWorker, rolesWorker, detailWorker, alterWorker, resetWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterUsersWindow::showWorkerError);

    // The editor is handed the site box, the site table, both role tables and their buttons. The
    // slots below forward those widgets' signals to it.
    sitesEditor = new UserSitesEditor({ui->cbUserSites, ui->btnUserSiteAdd, ui->btnUserSiteRemove,
                                       ui->tbUserSites, ui->tbUserUnassignedRoles, ui->tbUserAssignedRoles,
                                       ui->btnUserUnassignedToAssigned, ui->btnUserAssignedToUnassigned},
                                      this);

    connect(ui->cbUserSites, &QComboBox::activated, this, &AlterUsersWindow::cbUserSitesActivated);
    connect(ui->tbUserSites, &QTableView::clicked, this, &AlterUsersWindow::tbUserSitesClicked);
    connect(ui->tbUserUnassignedRoles, &QTableView::clicked, this, &AlterUsersWindow::tbUserRolesClicked);
    connect(ui->tbUserAssignedRoles, &QTableView::clicked, this, &AlterUsersWindow::tbUserRolesClicked);
    connect(ui->tbUserAssignedRoles, &QTableView::doubleClicked, this,
            &AlterUsersWindow::tbUserAssignedRolesDoubleClicked);
    connect(ui->tbUserUnassignedRoles, &QTableView::doubleClicked, this,
            &AlterUsersWindow::tbUserUnassignedRolesDoubleClicked);
    connect(ui->btnUserAssignedToUnassigned, &QPushButton::clicked, this,
            &AlterUsersWindow::btnUserAssignedToUnassignedClicked);
    connect(ui->btnUserUnassignedToAssigned, &QPushButton::clicked, this,
            &AlterUsersWindow::btnUserUnassignedToAssignedClicked);
    connect(ui->btnUserSiteAdd, &QPushButton::clicked, this, &AlterUsersWindow::btnUserSiteAddClicked);
    connect(ui->btnUserSiteRemove, &QPushButton::clicked, this, &AlterUsersWindow::btnUserSiteRemovedClicked);
    connect(ui->btnUserResetPassword, &QPushButton::clicked, this,
            &AlterUsersWindow::btnUserResetPasswordClicked);

    // Shrinking the spacer to nothing stops it from taking width beside the form.
    ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    new SideBySide(ui->layoutUserForm, this);
    // The default password comes from the settings; an empty one gives the tooltip without a named
    // password.
    ui->btnUserResetPassword->setToolTip(resetPasswordToolTip(ApiSettings::instance().resetPassword()));
    // The button stays hidden unless the end of the constructor shows it for an administrator
    // editing a user.
    ui->btnUserResetPassword->hide();

    organisationsWorker->SendRequest();
    rolesWorker->SendRequest();

    if (isEdit) {
        // An edit with an empty userID sends no detail request, so detailsReceived stays false and
        // SubmitUser refuses to save.
        if (!this->userID.isEmpty()) {
            GetUserDetailObject request;
            request.setUserID(this->userID);
            detailWorker->SetRequestData(request.toJson());
            detailWorker->SendRequest();
        }
        if (isAdmin)
            ui->btnUserResetPassword->show();
    }
}

AlterUsersWindow::~AlterUsersWindow() = default;

QString AlterUsersWindow::resetPasswordToolTip(const QString& defaultPassword)
{
    // For a default of a<b the text reads "This resets the users password to the default a&lt;b.".
    // Escaping keeps the password from being read as markup in the rich-text tooltip.
    const QString text = defaultPassword.isEmpty()
                             ? QStringLiteral("This resets the users password to the default.")
                             : QStringLiteral("This resets the users password to the default ") +
                                   defaultPassword.toHtmlEscaped() + QStringLiteral(".");
    // The html wrapper makes Qt treat the tooltip as rich text, so the paragraph shows centred.
    return QStringLiteral("<html><head/><body><p align=\"center\">") + text +
           QStringLiteral("</p></body></html>");
}

void AlterUsersWindow::FillSitesCombo(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    sitesEditor->setSiteList(data);
}

void AlterUsersWindow::FillRolesTables(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    sitesEditor->setRoleList(data);
}

void AlterUsersWindow::ShowUserDetails(bool Status, stUSR_OBJECT received, QString msg)
{
    // Only a successful reply marks the details as received; after a failed one SubmitUser still
    // refuses to save an edit.
    if (Status) {
        showUserFields(*ui, received);
        sitesEditor->setUserSites(received.Organisations);
        detailsReceived = true;
    } else {
        Outcomes::showFailure(msg);
    }
    // The record is kept so that SubmitUser sends back the fields the form does not show, and
    // overwrites only the ones it does.
    user = received;
}

void AlterUsersWindow::cbUserSitesActivated(int index)
{
    sitesEditor->siteActivated(index);
}

void AlterUsersWindow::btnUserSiteAddClicked()
{
    sitesEditor->addSite();
}

void AlterUsersWindow::tbUserSitesClicked(QModelIndex index)
{
    sitesEditor->siteClicked(index);
}

void AlterUsersWindow::ResetModel()
{
    sitesEditor->resetModel();
}

void AlterUsersWindow::tbUserRolesClicked(QModelIndex)
{
    sitesEditor->roleClicked();
}

void AlterUsersWindow::btnUserUnassignedToAssignedClicked()
{
    sitesEditor->moveToAssigned();
}

void AlterUsersWindow::btnUserAssignedToUnassignedClicked()
{
    sitesEditor->moveToUnassigned();
}

void AlterUsersWindow::tbUserUnassignedRolesDoubleClicked(QModelIndex index)
{
    sitesEditor->unassignedDoubleClicked(index);
}

void AlterUsersWindow::tbUserAssignedRolesDoubleClicked(QModelIndex index)
{
    sitesEditor->assignedDoubleClicked(index);
}

void AlterUsersWindow::UpdateObject()
{
    sitesEditor->updateObject();
}

void AlterUsersWindow::btnUserSiteRemovedClicked()
{
    sitesEditor->removeSite();
}

void AlterUsersWindow::SubmitUser()
{
    // One save at a time.
    if (alterWorker->transport()->pendingCount() > 0)
        return;
    if (isEdit && !detailsReceived) {
        Dialogs::information(
            QStringLiteral("The user's details have not been received yet. Please wait for them "
                           "before updating the user."));
        return;
    }

    // The site list is read once, before the checks, so the roles check and the request both see
    // the same list.
    const QList<stUSR_ORGANISATION> organisations = sitesEditor->organisations();
    // The checks run in this order and only the first empty field is reported.
    const std::pair<bool, QString> checks[] = {
        {ui->edtUserFirstName->text().isEmpty(), QStringLiteral("Please fill in a First Name.")},
        {ui->edtUserLastName->text().isEmpty(), QStringLiteral("Please fill in a Last Name.")},
        {ui->edtUserEmail->text().isEmpty(), QStringLiteral("Please fill in a Email Address.")},
        {ui->edtUserContactNumber->text().isEmpty(), QStringLiteral("Please fill in a Contact Number.")},
    };
    for (const auto& [failed, text] : checks) {
        if (failed) {
            Dialogs::information(text);
            return;
        }
    }
    // Every site must carry at least one role; the message names the first site that has none.
    for (const stUSR_ORGANISATION& organisation : organisations) {
        if (organisation.Roles.isEmpty()) {
            Dialogs::information(QStringLiteral("Please add roles for user to ") + organisation.Organisation);
            return;
        }
    }
    if (sitesEditor->userSiteCount() == 0) {
        Dialogs::information(QStringLiteral("Please add a Organisation to the user."));
        return;
    }

    // A new user is sent with the fixed reason "New User". Only an edit asks for a reason, and
    // cancelling that dialog sends nothing.
    QString reason = QStringLiteral("New User");
    if (isEdit) {
        const std::optional<QString> answer = Dialogs::askReason(
            QStringLiteral("Are you sure you want to ") + QStringLiteral("update") +
            QStringLiteral(" the user ") + ui->edtUserFirstName->text() + QStringLiteral("?\r\nReason:"));
        if (!answer)
            return;
        reason = *answer;
    }

    user.FirstName = ui->edtUserFirstName->text().trimmed();
    user.Lastname = ui->edtUserLastName->text().trimmed();
    user.ContactNumber = ui->edtUserContactNumber->text().trimmed();
    // The email is lower-cased as well as trimmed, so " A@B " is sent as "a@b".
    user.Email = ui->edtUserEmail->text().toLower().trimmed();
    user.Title = ui->cbUserTitle->currentText();
    user.Organisations = organisations;
    // An edit names the user by the userID given at construction, not by the id in the received
    // record.
    if (isEdit)
        user.UserID = userID;

    AlterUserObject request(this, isEdit);
    request.setUserEmail(userEmail);
    request.setUser(user);
    request.setReason(reason);
    alterWorker->SetRequestData(request.toJson());
    alterWorker->SendRequest();
}

void AlterUsersWindow::btnUserResetPasswordClicked()
{
    const std::optional<QString> reason = Dialogs::askReason(
        QStringLiteral("Are you sure you want to ") + QStringLiteral(" rest the user, ") +
        ui->edtUserFirstName->text() + QStringLiteral(" password.") + QStringLiteral("?\r\nReason:"));
    // Cancelling the reason dialog sends no reset.
    if (!reason)
        return;

    ResetUserPasswordObject request(this);
    request.setUserEmail(userEmail);
    // The reset targets the userID given at construction, the same user whose details were
    // requested.
    request.setUserID(userID);
    request.setReason(*reason);
    resetWorker->SetRequestData(request.toJson());
    resetWorker->SendRequest();
}

void AlterUsersWindow::ShowAlterResult(bool Status, QString message)
{
    // Only success emits ActionComplete; after a failure the user gets just the message.
    if (!Status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::showSuccess(message);
    emit ActionComplete();
}

void AlterUsersWindow::ShowPasswordResetResult(bool Status, QString message)
{
    // A reset emits no signal, whichever way it ends.
    if (Status)
        Outcomes::showSuccess(message);
    else
        Outcomes::showFailure(message);
}

void AlterUsersWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
