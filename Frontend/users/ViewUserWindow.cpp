/*
 * Read-only page of one user. The constructor disables the fields, gives the tables their models
 * and, for a non-empty id, sends the detail and notifications requests. Their replies arrive in
 * either order. ShowUserDetails keeps the record in `user` and fills the fields and the sites
 * table. ShowSiteRoles later looks up the chosen site's roles in that kept record, not in the
 * table. FillNotificationsTable replaces the notifications model. Errors from either worker reach
 * one handler.
 */
#include "Frontend/users/ViewUserWindow.h"

#include "ui_UserViewWindow.h"

#include "api/objects/notifications/GetUserNotificationsObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "common/ExportCSV.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <initializer_list>

ViewUserWindow::ViewUserWindow(QWidget* parent, QString userID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::UserViewWindow>())
{
    Q_UNUSED(jwt);
    ui->setupUi(this);
    registerUserMetaType();

    detailWorker = new GetUserDetailWorker(this);
    notificationsWorker = new GetUserNotificationsWorker(this);
    connect(detailWorker, &GetUserDetailWorker::UserDetailsReady, this, &ViewUserWindow::ShowUserDetails);
    connect(notificationsWorker, &GetUserNotificationsWorker::UserNotificationsReady, this,
            &ViewUserWindow::FillNotificationsTable);
    connect(detailWorker, &ManagementAPIWorker::WorkerError, this, &ViewUserWindow::showWorkerError);
    connect(notificationsWorker, &ManagementAPIWorker::WorkerError, this, &ViewUserWindow::showWorkerError);

    connect(ui->tbUserSites, &QTableView::clicked, this, &ViewUserWindow::ShowSiteRoles);
    connect(ui->btnUserNotificationsExport, &QPushButton::clicked, this,
            &ViewUserWindow::ExportNotifications);

    // The fields only display the user, so none can be edited.
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui->edtUserFirstName, ui->edtUserLastName, ui->cbUserTitle,
                                         ui->edtUserContactNumber, ui->edtUserEmail})
        field->setEnabled(false);

    sitesModel = new QStandardItemModel(this);
    notificationsModel = new QStandardItemModel(this);
    rolesModel = new QStandardItemModel(this);
    ui->tbUserSites->setModel(sitesModel);
    ui->tbUserSites->horizontalHeader()->hide();
    // The keyboard moves through the sites as a click does.
    connect(ui->tbUserSites->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                // An invalid index, as when the current row is cleared, leaves the roles table as
                // it is.
                if (index.isValid())
                    ShowSiteRoles(index);
            });

    // With an empty id no request is sent, and the page stays empty.
    if (userID.isEmpty())
        return;
    GetUserDetailObject detail;
    detail.setUserID(userID);
    detailWorker->SetRequestData(detail.toJson());
    detailWorker->SendRequest();

    GetUserNotificationsObject bands;
    bands.setUserID(userID);
    notificationsWorker->SetRequestData(bands.toJson());
    notificationsWorker->SendRequest();
}

ViewUserWindow::~ViewUserWindow() = default;

void ViewUserWindow::ShowUserDetails(bool Status, stUSR_OBJECT record, QString msg)
{
    // The record is kept before the status check, so ShowSiteRoles always reads the last reply.
    user = record;
    if (!Status) {
        Outcomes::showFailure(msg);
        return;
    }
    // Clearing drops the previous user's rows and columns.
    sitesModel->clear();
    ui->edtUserFirstName->setText(user.FirstName);
    ui->edtUserLastName->setText(user.Lastname);
    ui->edtUserEmail->setText(user.Email);
    // The limit is at least 10 and is raised to the stored number's length, so a 13-character
    // number gets 13 and is not cut.
    ui->edtUserContactNumber->setMaxLength(std::max(10, int(user.ContactNumber.size())));
    ui->edtUserContactNumber->setText(user.ContactNumber);
    const int title = ui->cbUserTitle->findText(user.Title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A title that is not listed shows the combo's first entry.
    ui->cbUserTitle->setCurrentIndex(title < 0 ? 0 : title);
    for (const stUSR_ORGANISATION& organisation : std::as_const(user.Organisations)) {
        sitesModel->appendRow({new QStandardItem(QString::number(organisation.OrganisationID)),
                               new QStandardItem(organisation.Organisation)});
    }
    // The id column is hidden only now, after clear() and the new rows have rebuilt the columns.
    ui->tbUserSites->setColumnHidden(0, true);
    ui->tbUserSites->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ViewUserWindow::ShowSiteRoles(QModelIndex index)
{
    ui->tbUserAssignedRoles->setEnabled(false);
    rolesModel->clear();
    // The site id is read from the hidden column 0 of the clicked row.
    const int siteID = sitesModel->index(index.row(), 0).data().toString().toInt();
    // The roles come from the kept record by site id. A site with no matching entry leaves the
    // table with no headers and no rows.
    for (const stUSR_ORGANISATION& organisation : std::as_const(user.Organisations)) {
        if (organisation.OrganisationID != siteID)
            continue;
        rolesModel->setHorizontalHeaderLabels({QStringLiteral("UserRoleID"), QStringLiteral("Role")});
        for (const stUSR_ROLE& role : organisation.Roles)
            rolesModel->appendRow(
                {new QStandardItem(QString::number(role.RoleID)), new QStandardItem(role.Name)});
    }
    ui->tbUserAssignedRoles->setModel(rolesModel);
    ui->tbUserAssignedRoles->horizontalHeader()->hide();
    ui->tbUserAssignedRoles->verticalHeader()->hide();
    ui->tbUserAssignedRoles->setColumnHidden(0, true);
    ui->tbUserAssignedRoles->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ViewUserWindow::FillNotificationsTable(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    notificationsModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbUserNotifications, notificationsModel);
    // Column 0 of the notifications reply is hidden, as in the other tables.
    ui->tbUserNotifications->setColumnHidden(0, true);
    ui->tbUserNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ViewUserWindow::ExportNotifications()
{
    // Exports whatever model the notifications view holds at the time.
    ExportCSV::Export(ui->tbUserNotifications->model(), this);
}

void ViewUserWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
