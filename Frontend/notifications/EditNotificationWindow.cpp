/*
 * Loads one existing notification band into the edit form and sends the edited band back. The
 * constructor asks for the notification types and the sites together. Each reply fills its part of
 * the form and counts itself, and only after both have counted does RequestNotificationDetail ask
 * for the band, so the type boxes and the site list are ready for ShowNotificationDetails to
 * select from. NotificationEditors handles the trigger and severity editing and the user, device
 * and parameter lists. SubmitNotification checks the form and passes the first enabled, ticked
 * type to SendNotificationEdit, which asks for a reason and sends the record; editInFlight blocks
 * a second send until a reply or an error ends it.
 */
#include "Frontend/notifications/EditNotificationWindow.h"

#include "Frontend/notifications/NotificationEditors.h"
#include "Frontend/notifications/NotificationLayout.h"
#include "api/HttpWorker.h"
#include "api/objects/notifications/AlterNotificationsObject.h"
#include "api/objects/notifications/GetNotificationDetailObject.h"
#include "api/workers/notifications/AlterNotificationWorker.h"
#include "api/workers/notifications/GetNotificationDetailWorker.h"
#include "api/workers/notifications/GetNotificationTypesWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"
#include "ui_EditNotificationWindow.h"

#include <QStandardItemModel>

EditNotificationWindow::EditNotificationWindow(QWidget* parent, QString userEmail, int notificationBandID,
                                               QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EditNotificationWindow>())
    , userEmail(std::move(userEmail))
    , notificationBandID(notificationBandID)
{
    ui->setupUi(this);
    NotificationLayout::sideBySideWhereRoom(ui->layoutDetailsTriggers);
    NotificationLayout::sideBySideWhereRoom(ui->horizontalLayout);
    // The editors look up this form's trigger, severity and device widgets by object name, so
    // setupUi must have run first.
    editors = new NotificationEditors(this, jwt, this);
    sitesWorker = new GetOrganisationsWorker(this, jwt);
    typesWorker = new GetNotificationTypesWorker(this);
    detailWorker = new GetNotificationDetailWorker(this);
    changeWorker = new AlterNotificationWorker(this, true);
    connect(typesWorker, &GetNotificationTypesWorker::AllNotificationTypesReady, this,
            &EditNotificationWindow::TypesReady);
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &EditNotificationWindow::SitesReady);
    connect(detailWorker, &GetNotificationDetailWorker::NotificationDetailsReady, this,
            &EditNotificationWindow::ShowNotificationDetails);
    connect(changeWorker, &AlterNotificationWorker::NotificationAltered, this,
            &EditNotificationWindow::AlterFinished);
    // The change worker is left out of this loop because its error must also end editInFlight.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{sitesWorker, typesWorker, detailWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &EditNotificationWindow::showWorkerError);
    connect(editors, &NotificationEditors::WorkerError, this, &EditNotificationWindow::showWorkerError);
    connect(changeWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        editInFlight = false;
        showWorkerError(error);
    });
    // Runs after the worker has read the reply, so the edit is over even when its code reports nothing.
    connect(changeWorker->transport(), &HttpWorker::HttpReply, this, [this] { editInFlight = false; });

    // The site box stays disabled, so the band's site is shown but cannot be picked here.
    ui->cbNotificationSite->setEnabled(false);
    ui->cbNotificationSite->setInsertPolicy(QComboBox::NoInsert);
    // Until the types arrive no box names a type.
    for (QCheckBox* box : typeBoxes())
        box->setEnabled(false);

    // Each sent request is counted, so RequestNotificationDetail can tell when every list has
    // answered.
    typesWorker->SendRequest();
    ++requestsSent;
    sitesWorker->SendRequest();
    ++requestsSent;
}

EditNotificationWindow::~EditNotificationWindow() = default;

std::array<QCheckBox*, 3> EditNotificationWindow::typeBoxes() const
{
    // The boxes are in slot order: box k stands for notificationTypes.entries[k].
    return {ui->chbNotificationType1, ui->chbNotificationType2, ui->chbNotificationType3};
}

void EditNotificationWindow::TypesReady(bool status, TableData data)
{
    // A failed list returns before it is counted, so the band detail is then never requested on
    // this page.
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    notificationTypes = NotificationTypeSlots::fromTable(data);
    const std::array<QCheckBox*, 3> boxes = typeBoxes();
    for (int k = 0; k < 3; ++k) {
        // A list of fewer than three types leaves the remaining boxes disabled and unnamed.
        const bool present = !notificationTypes.entries[k].id.isEmpty();
        boxes[k]->setEnabled(present);
        if (present)
            boxes[k]->setText(notificationTypes.entries[k].name);
    }
    // This is counted only after the boxes are named, because the next line may send the detail
    // request.
    ++repliesReceived;
    RequestNotificationDetail();
}

void EditNotificationWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The returned model also backs the device-site box inside the editors, so one row index names
    // the same site in both boxes.
    siteModel = editors->showSites(data, ui->cbNotificationSite);
    ++repliesReceived;
    RequestNotificationDetail();
}

void EditNotificationWindow::RequestNotificationDetail()
{
    // This runs once per list reply, and only the call from the second reply to arrive finds 2 ==
    // 2 and sends the request.
    if (repliesReceived != requestsSent)
        return;
    GetNotificationDetailObject request;
    request.setNotificationBandID(notificationBandID);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

void EditNotificationWindow::ShowNotificationDetails(bool status, stNOTIF_OBJECT record, QString message)
{
    if (!status) {
        Dialogs::critical(message);
        return;
    }
    ui->edtNotificationTitle->setText(record.Title);
    ui->edtNotificationMessage->setText(record.Message);
    ui->sbNotificationHysteresis->setValue(record.Hysteresis);
    ui->sbNotificationIgnore->setValue(record.Ignore);
    ui->sbNotificationMax->setValue(record.MaxNotifications);
    notificationTypes.check(typeBoxes(), record.NotificationTypeID);
    NotificationEditors::fillTrees(record, ui->twNotificationTriggers, ui->twNotificationSeverities);
    // Site ids sit in column 0 as text. The first row whose id matches wins, and no match leaves
    // -1, which shows no site in either box.
    int siteRow = -1;
    for (int row = 0; siteModel && row < siteModel->rowCount() && siteRow < 0; ++row) {
        if (siteModel->index(row, 0).data().toString().toInt() == record.OrganisationID)
            siteRow = row;
    }
    ui->cbNotificationSite->setCurrentIndex(siteRow);
    ui->cbNotificationDeviceSite->setCurrentIndex(siteRow);
    // Users and devices are loaded for the band's own site so that severities and triggers can be
    // edited. Any parameter list left from earlier is emptied because no device is chosen yet.
    editors->loadUsers(record.OrganisationID);
    editors->loadDevices(record.OrganisationID);
    editors->clearParameters();
}

void EditNotificationWindow::SubmitNotification()
{
    // A second click while the edit is still out returns without a message.
    if (editInFlight)
        return;
    if (ui->edtNotificationMessage->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please fill in a Notification Message"));
        return;
    }
    if (ui->edtNotificationTitle->text().isEmpty()) {
        Dialogs::information(QStringLiteral("Please fill in a Notification Title"));
        return;
    }
    if (ui->twNotificationTriggers->topLevelItemCount() == 0) {
        Dialogs::information(QStringLiteral("Please add notification trigger zones."));
        return;
    }
    if (ui->twNotificationSeverities->topLevelItemCount() == 0) {
        Dialogs::information(QStringLiteral("Please add severities to the notification."));
        return;
    }
    // Column 3 holds the row kind. The walk passes every row, users included, but only a severity
    // row with no user children matches and refuses the submit.
    for (QTreeWidgetItemIterator it(ui->twNotificationSeverities); *it; ++it) {
        if ((*it)->text(3) == u"Severity" && (*it)->childCount() == 0) {
            Dialogs::information(QStringLiteral("Please add users to all severities for the notification. "));
            return;
        }
    }
    // Levels are renumbered in tree order just before the record is read, so moved severities go
    // out in their new order; for example, three severities get 1, 2 and 3 from top to bottom.
    NotificationEditors::numberLevels(ui->twNotificationSeverities);
    const std::array<QCheckBox*, 3> boxes = typeBoxes();
    // Only the first enabled, ticked box is sent. With none ticked, the method ends without a
    // message or a request.
    for (int k = 0; k < 3; ++k) {
        if (boxes[k]->isEnabled() && boxes[k]->isChecked()) {
            SendNotificationEdit(ui->twNotificationSeverities, notificationTypes.entries[k].id);
            return;
        }
    }
}

void EditNotificationWindow::SendNotificationEdit(QTreeWidget* severities, QString typeID)
{
    const std::optional<QString> reason =
        Dialogs::askReason(QStringLiteral("Are you sure you want to edit  ") +
                           ui->edtNotificationTitle->text() + QStringLiteral(" notification?\r\nReason:"));
    // A cancelled dialog gives no reason, and nothing is sent.
    if (!reason)
        return;
    stNOTIF_OBJECT record = readBandForm(*ui, severities, typeID);
    // The band id is set after the form is read, so the change is applied to this existing band.
    record.NotificationBandID = notificationBandID;

    AlterNotificationsObject request(this, true);
    request.setUserEmail(userEmail);
    request.setNotification(record);
    request.setReason(*reason);
    changeWorker->SetRequestData(request.toJson());
    // This is set just before sending, so any reply or error that clears it comes afterwards.
    editInFlight = true;
    changeWorker->SendRequest();
}

void EditNotificationWindow::AlterFinished(bool status, QString message)
{
    // Cleared first, so a failed edit can be submitted again.
    editInFlight = false;
    if (!status) {
        Outcomes::showFailure(message);
        return;
    }
    Outcomes::completeWithSuccess(this, &EditNotificationWindow::ActionComplete, message);
}

void EditNotificationWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
