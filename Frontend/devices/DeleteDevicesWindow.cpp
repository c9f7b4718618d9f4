/*
 * Deletes several devices, each confirmed with a reason, through a ReviewRunner that works over a
 * copy of the selected rows. The constructor builds one lazily filled panel per record and loads
 * each device's details. It also registers the delete request that the runner sends for each
 * confirmed record. A server reply can say that a device is the only one in a notification, data
 * plot, service or service group. askAboutItem then has the runner ask that record's follow-up
 * question and builds the request that deletes the item. ConfirmAction starts the whole flow.
 */
#include "Frontend/devices/DeleteDevicesWindow.h"

#include "Frontend/devices/DevicePanel.h"
#include "api/objects/devices/DeleteDeviceObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/services/DeleteDataPlotObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/services/DeleteServiceObject.h"
#include "api/workers/devices/DeleteDeviceWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/services/DeleteDataPlotWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/services/DeleteServiceWorker.h"
#include "common/Dialogs.h"
#include "common/ReviewRunner.h"

#include <QPointer>

#include <utility>

// The last QString parameter is unnamed and not used here.
DeleteDevicesWindow::DeleteDevicesWindow(QWidget* parent, QString email, QModelIndexList selectedRows,
                                         QAbstractItemModel* model, QString)
    : ReviewPage(parent)
    , userEmail(std::move(email))
    , runner(new ReviewRunner(this, ReviewRunner::copyRows(model, selectedRows)))
{
    // Forwarding completed straight to ActionComplete leaves it to the runner to decide when the
    // whole batch is done.
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);

    // Each panel builds its form when it comes into view.
    auto* loader = new LazyPanelLoader(scrollArea(), this);
    const auto forms = std::make_shared<LazyFormPool<DevicePanel>>();
    for (int index = 0; index < runner->count(); ++index) {
        auto* panel = new LazyDevicePanel(true);
        panel->shareForms(forms);
        panels.append(panel);
        loader->add(panel);
        addPanel(panel);
    }
    showPanels();

    runner->showOneLoadFailure();
    // The detail callbacks may outlive the window; a null self makes them return without touching
    // panels.
    QPointer<DeleteDevicesWindow> self(this);
    runner->loadDetails(
        [](const ReviewRecord& record) {
            auto* worker = new GetDeviceDetailWorker;
            GetDeviceDetailObject request;
            request.setDeviceID(record.id);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetDeviceDetailWorker::DeviceDetailsReady,
        [self](int index, bool status, const stDEVICE_OBJECT& device, const QString& message) {
            if (!self)
                return;
            if (status)
                self->panels.at(index)->FillDevicePanel(device);
            else
                Dialogs::warning(message);
        });

    // Each delete request carries the record's ID, the user's email and the reason that record was
    // confirmed with.
    runner->sendEach(
        [this](const ReviewRecord& record, const QString& reason) {
            auto* worker = new DeleteDeviceWorker;
            DeleteDeviceObject request;
            request.setDeviceID(record.id);
            request.setUserEmail(userEmail);
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteDeviceWorker::DeviceDeleted, ReviewRunner::Pace::AllAtOnce);

    // Each follow-up belongs to the device whose delete the server answered, and carries its reason.
    runner->onRecordSignal(
        &DeleteDeviceWorker::SoleDeviceInNotification, [this](int index, int bandID, QString question) {
            // Each signal carries the record's index, the ID of the item that holds only this
            // device, and the server's question; only the setter, the done signal and the failure
            // text differ between item kinds.
            askAboutItem<DeleteNotificationWorker, DeleteNotificationObject>(
                index, bandID, question, &DeleteNotificationObject::setNotificationBandID,
                &DeleteNotificationWorker::NotificationDeleted,
                QStringLiteral("Delete stopped. Message while deleting notification:\n\r"));
        });
    // Same pattern for data plots: the plot ID goes through setDataPlotID.
    runner->onRecordSignal(&DeleteDeviceWorker::SoleDeviceInPlot,
                           [this](int index, int plotID, QString question) {
                               askAboutItem<DeleteDataPlotWorker, DeleteDataPlotObject>(
                                   index, plotID, question, &DeleteDataPlotObject::setDataPlotID,
                                   &DeleteDataPlotWorker::DataPlotDeleted,
                                   QStringLiteral("Delete stopped. Message while deleting data plot:\n\r"));
                           });
    runner->onRecordSignal(&DeleteDeviceWorker::SoleDeviceInService,
                           [this](int index, int serviceID, QString question) {
                               askAboutItem<DeleteServiceWorker, DeleteServiceObject>(
                                   index, serviceID, question, &DeleteServiceObject::setServiceID,
                                   &DeleteServiceWorker::ServiceDeleted,
                                   QStringLiteral("Delete stopped. Message while deleting attachment:\n\r"));
                           });
    runner->onRecordSignal(&DeleteDeviceWorker::SoleDeviceInServiceGroup,
                           [this](int index, int reportID, QString question) {
                               askAboutItem<DeleteServiceGroupWorker, DeleteServiceGroupObject>(
                                   index, reportID, question, &DeleteServiceGroupObject::setServiceGroupID,
                                   &DeleteServiceGroupWorker::ServiceGroupDeleted,
                                   QStringLiteral("Delete stopped. Message while deleting report:\n\r"));
                           });
}

DeleteDevicesWindow::~DeleteDevicesWindow() = default;

// Setter is a separate template parameter, so any member setter that takes the item ID fits. done
// must be a Worker signal that takes a status and a message. failurePrefix starts the text that is
// reported when the follow-up delete fails.
template <typename Worker, typename Object, typename Setter>
void DeleteDevicesWindow::askAboutItem(int index, int itemID, const QString& question, Setter setID,
                                       void (Worker::*done)(bool, QString), const QString& failurePrefix)
{
    // userEmail is copied into the capture, so the factory never reaches back through this when
    // the runner calls it.
    const QString email = userEmail;
    runner->askFollowUp(
        index, question,
        [email, itemID, setID](const ReviewRecord&, const QString& reason) {
            // A fresh worker for each call, with no parent set here; it goes to the runner as the
            // factory's return value.
            auto* worker = new Worker;
            Object request;
            (request.*setID)(itemID);
            request.setReason(reason);
            request.setUserEmail(email);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        done, failurePrefix);
}

void DeleteDevicesWindow::ConfirmAction()
{
    // The question is built for each record from its name, so each device gets its own
    // confirmation and reason; a record named Pump A is asked "Are you sure you want to delete
    // Pump A?" followed by the Reason prompt.
    runner->confirmEach([](const ReviewRecord& record) {
        return QStringLiteral("Are you sure you want to delete ") + record.name +
               QStringLiteral("?\r\nReason:");
    });
}
