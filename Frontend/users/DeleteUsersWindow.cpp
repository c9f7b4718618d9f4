/*
 * Builds one read-only panel per selected user, fills each from a detail request, and deletes the
 * users through a ReviewRunner that holds copies of the selected rows. The runner sends one delete
 * per user, all at once, each with the reason given at its confirmation. When the server answers
 * that a user is the sole member of a band or the sole recipient of a report, that user gets a
 * follow-up question, and its answer sends a delete of the band or report with its own reason.
 */
#include "Frontend/users/DeleteUsersWindow.h"

#include "Frontend/users/UserPanel.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/users/DeleteUserObject.h"
#include "api/objects/users/GetUserDetailObject.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/users/DeleteUserWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "common/Dialogs.h"
#include "common/ReviewRunner.h"

#include <QPointer>

#include <utility>

namespace {

// The report question carries the program's version as its title, as the server's own clients do.
const QString ReportQuestionTitle = QStringLiteral("1.30");

} // namespace

DeleteUsersWindow::DeleteUsersWindow(QWidget* parent, QString email, QModelIndexList rows,
                                     QAbstractItemModel* listModel, QString)
    : ReviewPage(parent)
    , userEmail(std::move(email))
    , runner(new ReviewRunner(this, ReviewRunner::copyRows(listModel, rows)))
{
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);

    // Each panel builds its form when it comes into view.
    auto* loader = new LazyPanelLoader(scrollArea(), this);
    // All panels share one form pool through this shared pointer, which lives as long as any panel
    // still holds it.
    const auto forms = std::make_shared<LazyFormPool<UserPanel>>();
    // Panels are made in the runner's record order, so panel i shows record i; the detail callback
    // relies on that when it picks panels.at(index).
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyUserPanel(true);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        addPanel(panel);
    }
    showPanels();

    // A detail reply can arrive after the window is gone; the guarded pointer is then null and the
    // callback returns without touching the panels.
    QPointer<DeleteUsersWindow> self(this);
    runner->loadDetails(
        [](const ReviewRecord& record) {
            auto* worker = new GetUserDetailWorker;
            GetUserDetailObject request;
            request.setUserID(record.id);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetUserDetailWorker::UserDetailsReady,
        [self](int index, bool status, const stUSR_OBJECT& user, const QString& message) {
            if (!self)
                return;
            // A failed detail request leaves that panel unfilled and shows the server's message.
            if (status)
                self->panels.at(index)->FillUserPanel(user);
            else
                Dialogs::warning(message);
        });

    // Every user gets its own delete request, with the signed-in email, the user's id and the
    // reason from that user's confirmation.
    runner->sendEach(
        [this](const ReviewRecord& record, const QString& reason) {
            auto* worker = new DeleteUserWorker;
            DeleteUserObject request;
            request.setUserEmail(userEmail);
            request.setUserID(record.id);
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteUserWorker::UserDeleted, ReviewRunner::Pace::AllAtOnce);

    // The follow-ups keep the user (and the reason) whose delete the server answered.
    runner->onRecordSignal(
        &DeleteUserWorker::SoleUserInNotification, [this](int index, int bandID, QString question) {
            // The email is copied so the follow-up factory carries its own value instead of
            // reading it through the window.
            const QString email = userEmail;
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
                &DeleteNotificationWorker::NotificationDeleted,
                QStringLiteral("Delete stopped. Message while deleting notification:\n\r"));
        });
    runner->onRecordSignal(
        &DeleteUserWorker::SoleUserInService, [this](int index, int reportID, QString question) {
            const QString email = userEmail;
            runner->askFollowUp(
                index, question,
                [email, reportID](const ReviewRecord&, const QString& reason) {
                    auto* worker = new DeleteServiceGroupWorker;
                    DeleteServiceGroupObject request;
                    request.setUserEmail(email);
                    request.setServiceGroupID(reportID);
                    request.setReason(reason);
                    worker->SetRequestData(request.toJson());
                    return worker;
                },
                &DeleteServiceGroupWorker::ServiceGroupDeleted,
                QStringLiteral("Delete stopped. Message while deleting report:\n\r"), ReportQuestionTitle);
        });
}

DeleteUsersWindow::~DeleteUsersWindow() = default;

void DeleteUsersWindow::ConfirmAction()
{
    // Each record gets its own question naming that user, so every deletion is confirmed with a
    // reason of its own.
    runner->confirmEach([](const ReviewRecord& record) {
        return QStringLiteral("Are you sure you want to delete ") + record.name +
               QStringLiteral("?\r\nReason:");
    });
}
