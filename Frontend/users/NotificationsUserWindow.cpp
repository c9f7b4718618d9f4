/*
 * Shows one user's read-only details and the notification bands they belong to, lets the
 * administrator strike bands from the table, and on confirmation sends one remove-from-band
 * request per struck band through a ReviewRunner. Struck band ids collect in removedBandIDs;
 * SubmitUnsubscribe turns the ones not yet done into the runner's records, and UndoRemovals
 * forgets them and reloads the table. When the server answers that the user is a band's last
 * member, the runner asks a follow-up whose answer deletes the band instead. The table's hidden
 * first column holds each band's id, which removal reads.
 */
#include "Frontend/users/NotificationsUserWindow.h"

#include "ui_NotificationsUserWindow.h"

#include "Frontend/users/UserFields.h"

#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/notifications/EditUsersInNotificationObject.h"
#include "api/objects/notifications/GetUserNotificationsObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/notifications/EditUsersInNotificationWorker.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "common/Dialogs.h"
#include "common/ExportCSV.h"
#include "common/Outcomes.h"
#include "common/ReviewRunner.h"
#include "common/TableHelpers.h"

#include <QHeaderView>
#include <QSet>
#include <QStandardItemModel>

#include <algorithm>
#include <initializer_list>
#include <utility>

NotificationsUserWindow::NotificationsUserWindow(QWidget* parent, QString email, QString id, QString)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NotificationsUserWindow>())
    , userEmail(std::move(email))
    , userID(std::move(id))
{
    // The widgets must exist before any ui member is connected or changed below.
    ui->setupUi(this);
    detailWorker = new GetUserDetailWorker(this);
    notificationsWorker = new GetUserNotificationsWorker(this);
    connect(detailWorker, &GetUserDetailWorker::UserDetailsReady, this,
            &NotificationsUserWindow::ShowUserDetails);
    connect(notificationsWorker, &GetUserNotificationsWorker::UserNotificationsReady, this,
            &NotificationsUserWindow::FillNotificationsTable);
    // Errors from both workers go to one shared message rather than to their result slots.
    for (ManagementAPIWorker* worker :
         std::initializer_list<ManagementAPIWorker*>{detailWorker, notificationsWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this,
                [](QString error) { Outcomes::showWorkerError(error); });

    connect(ui->btnUserNotificationsExport, &QPushButton::clicked, this,
            &NotificationsUserWindow::ExportNotifications);
    connect(ui->btnUserNotificationsUndo, &QPushButton::clicked, this,
            &NotificationsUserWindow::UndoRemovals);
    connect(ui->btnUserNotificationsRemoved, &QPushButton::clicked, this,
            &NotificationsUserWindow::RemoveSelectedNotifications);

    // The view holds an empty model until the first band list replaces it, so a removal before
    // then finds no rows.
    notificationsModel = new QStandardItemModel(this);
    ui->tbUserNotifications->setModel(notificationsModel);
    for (QWidget* field :
         std::initializer_list<QWidget*>{ui->edtUserFirstName, ui->edtUserLastName, ui->edtUserContactNumber,
                                         ui->edtUserEmail, ui->cbUserTitle})
        field->setEnabled(false);

    // One remove request per removed band, each tied to its band; a band the user was the last member
    // of can be deleted instead, which ends that band's part of the run.
    runner = new ReviewRunner(this, {});
    connect(runner, &ReviewRunner::completed, this, &NotificationsUserWindow::ActionComplete);
    runner->sendEach(
        [this](const ReviewRecord& record, const QString& reason) {
            auto* worker = new EditUsersInNotificationWorker(nullptr, false);
            EditUsersInNotificationObject request;
            request.addUserID(userID);
            request.setUserEmail(userEmail);
            request.setReason(reason);
            // The record's number is the band id, since SubmitUnsubscribe builds each record from
            // one band id.
            request.setNotificationBandID(record.number());
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &EditUsersInNotificationWorker::UsersAddorRemoved, ReviewRunner::Pace::AllAtOnce);
    // A message for a band whose record is in the Failed state gets a prefix; any other outcome
    // shows the server's message unchanged.
    runner->setOutcomeText([this](const ReviewRecord& record, const QString& message) {
        for (int index = 0; index < runner->count(); ++index) {
            if (runner->records().at(index).id == record.id &&
                runner->state(index) == ReviewRunner::State::Failed)
                return QStringLiteral("Message while deleting user from notification:\n\r") + message;
        }
        return message;
    });
    runner->onRecordSignal(&EditUsersInNotificationWorker::SoleUserInNotification,
                           [this](int index, int bandID, QString question) {
                               const QString email = userEmail;
                               // This follow-up passes no prefix text and the application title
                               // for its question.
                               runner->askFollowUp(
                                   index, question,
                                   [email, bandID](const ReviewRecord&, const QString& reason) {
                                       auto* worker = new DeleteNotificationWorker;
                                       DeleteNotificationObject request;
                                       request.setUserEmail(email);
                                       request.setNotificationBandID(bandID);
                                       request.setReason(reason);
                                       worker->SetRequestData(request.toJson());
                                       return worker;
                                   },
                                   &DeleteNotificationWorker::NotificationDeleted, QString(),
                                   Dialogs::AppTitle, ReviewRunner::AfterFollowUp::FollowUpEnds);
                           });

    // With no user id nothing is requested, and the fields and table stay empty.
    if (!userID.isEmpty()) {
        GetUserDetailObject detail;
        detail.setUserID(userID);
        detailWorker->SetRequestData(detail.toJson());
        detailWorker->SendRequest();
        requestBands();
    }
}

// Defined here, where the generated Ui class is complete, because the header's unique_ptr holds a
// type it only forward-declares.
NotificationsUserWindow::~NotificationsUserWindow() = default;

void NotificationsUserWindow::requestBands()
{
    GetUserNotificationsObject request;
    request.setUserID(userID);
    notificationsWorker->SetRequestData(request.toJson());
    notificationsWorker->SendRequest();
}

void NotificationsUserWindow::ShowUserDetails(bool Status, stUSR_OBJECT user, QString msg)
{
    // On failure the fields keep whatever they showed before.
    if (!Status) {
        Outcomes::showFailure(msg);
        return;
    }
    showUserFields(*ui, user);
}

void NotificationsUserWindow::FillNotificationsTable(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // RemoveSelectedNotifications reads notificationsModel, so this pointer must always be the
    // model in view.
    notificationsModel = tableToModel(data);
    Outcomes::replaceModel(ui->tbUserNotifications, notificationsModel);
    // Column 0 holds the band id: hidden from view, yet still read when a row is removed.
    ui->tbUserNotifications->setColumnHidden(0, true);
    ui->tbUserNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tbUserNotifications->resizeRowsToContents();
}

void NotificationsUserWindow::RemoveSelectedNotifications()
{
    QList<int> rows;
    for (const QModelIndex& index : ui->tbUserNotifications->selectionModel()->selectedRows())
        rows.append(index.row());
    // Rows go from the bottom up so each removal leaves the rows still to remove in place: with
    // rows 1 and 3 selected, removing 3 first keeps row 1 where it was, while removing 1 first
    // would shift the old row 3 to 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows)) {
        // A cell that is not a number becomes band 0 through toInt.
        removedBandIDs.append(notificationsModel->index(row, 0).data().toString().toInt());
        notificationsModel->removeRow(row);
    }
}

void NotificationsUserWindow::UndoRemovals()
{
    // Done bands are forgotten and the runner emptied, so the next confirmation starts a new run
    // from the reloaded table.
    removedBandIDs.clear();
    doneBands.clear();
    runner->setRecords({});
    // Reloading the table brings back every row struck since the last load.
    requestBands();
}

void NotificationsUserWindow::SubmitUnsubscribe()
{
    // A confirmation sends the removed bands that are not yet done: a new run when bands were removed
    // since the last one, else the last run's failed bands again.
    QStringList current;
    // Records done in the last run join doneBands; the rest, in record order, make up current.
    for (int index = 0; index < runner->count(); ++index) {
        const QString id = runner->records().at(index).id;
        if (runner->state(index) == ReviewRunner::State::Done)
            doneBands.insert(id.toInt());
        else
            current.append(id);
    }
    QList<ReviewRecord> wanted;
    QStringList wantedIds;
    // With removedBandIDs 5, 7, 9 after a run where 5 was Done and 7 Failed, doneBands gains 5,
    // current is "7", and wanted becomes 7 and 9.
    for (int bandID : std::as_const(removedBandIDs)) {
        if (doneBands.contains(bandID))
            continue;
        wanted.append({QString::number(bandID), QString::number(bandID)});
        wantedIds.append(QString::number(bandID));
    }
    // Nothing is asked when no band was struck or every struck band is already done.
    if (wanted.isEmpty())
        return;
    // In the example the lists differ, so the runner takes the new records; without the 9, wanted
    // would be "7" alone, equal to current, and the old run is kept. A refused setRecords stops
    // the confirmation.
    if (current != wantedIds && !runner->setRecords(wanted))
        return;
    // One question is asked for the whole run, naming the user by first name.
    runner->confirmAll(QStringLiteral("Are you sure you want to remove ") + ui->edtUserFirstName->text() +
                       QStringLiteral(" the selected site(s)?\r\nReason:"));
}

void NotificationsUserWindow::ExportNotifications()
{
    // The export takes the model now in view, so struck rows, already removed from it, are left
    // out.
    ExportCSV::Export(ui->tbUserNotifications->model(), this);
}
