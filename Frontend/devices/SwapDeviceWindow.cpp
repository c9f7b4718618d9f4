/*
 * Runs one device swap from the request through to any resends. The constructor asks for the old
 * device's details and for the list of all devices. Choosing a serial number from that list asks
 * for that device's details, and each reply fills the Old or New box according to the UID it
 * carries. SubmitSwap checks that the New box shows the latest choice, asks for a reason, sends
 * the swap and keeps it in lastSwap. When the swap worker reports that a notification band or a
 * service group still holds the device, the user may delete it, and a successful delete sends
 * lastSwap again unchanged.
 */
#include "Frontend/devices/SwapDeviceWindow.h"

#include "ui_SwapDevicesWindow.h"

#include "api/HttpWorker.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/SwapDeviceObject.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/devices/SwapDeviceWorker.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QPointer>

#include <initializer_list>
#include <utility>

SwapDeviceWindow::SwapDeviceWindow(QWidget* parent, QString email, QString oldDeviceID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::SwapDevicesWindow>())
    , deviceID(std::move(oldDeviceID))
    , userEmail(std::move(email))
{
    ui->setupUi(this);

    devicesWorker = new GetDevicesWorker(this, jwt);
    connect(devicesWorker, &GetDevicesWorker::AllDevicesReady, this, &SwapDeviceWindow::DevicesReady);
    detailWorker = new GetDeviceDetailWorker(this);
    connect(detailWorker, &GetDeviceDetailWorker::DeviceDetailsReady, this,
            &SwapDeviceWindow::ShowDeviceDetails);
    swapWorker = new SwapDeviceWorker(this);
    connect(swapWorker, &SwapDeviceWorker::DeviceSwapped, this, &SwapDeviceWindow::ShowSwapResult);
    // Besides the result, the swap worker can answer with a band or a service group that still
    // holds the old device, and each of these leads to a question before any delete is sent.
    connect(swapWorker, &SwapDeviceWorker::DeviceInNotification, this,
            &SwapDeviceWindow::ConfirmDeleteNotification);
    connect(swapWorker, &SwapDeviceWorker::DeviceInServiceGroup, this,
            &SwapDeviceWindow::ConfirmDeleteReport);
    deleteNotificationWorker = new DeleteNotificationWorker(this);
    connect(deleteNotificationWorker, &DeleteNotificationWorker::NotificationDeleted, this,
            &SwapDeviceWindow::ShowNotificationDeletedResult);
    deleteReportWorker = new DeleteServiceGroupWorker(this);
    connect(deleteReportWorker, &DeleteServiceGroupWorker::ServiceGroupDeleted, this,
            &SwapDeviceWindow::ShowReportDeletedResult);
    // All five workers share one error handler, connected through their common base.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             devicesWorker, detailWorker, swapWorker, deleteNotificationWorker, deleteReportWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &SwapDeviceWindow::showWorkerError);

    // Typed text never becomes an entry; Enter on a text that names no serial number chooses nothing.
    ui->cbDeviceSerialNumberNew->setInsertPolicy(QComboBox::NoInsert);
    // The list may hold every device: the box is not sized by its entries.
    ui->cbDeviceSerialNumberNew->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated is emitted only on a user's choice, not on setCurrentIndex, so resetting the index
    // after a new list sends no detail request.
    connect(ui->cbDeviceSerialNumberNew, &QComboBox::activated, this, &SwapDeviceWindow::chooseNewDevice);

    // The swap time starts at now and is set to now again on each new choice, and the user may
    // change it before submitting.
    ui->dtDeviceSwapTime->setDateTime(QDateTime::currentDateTime());
    // Only the new serial-number box and the swap time are left enabled; every detail field is for
    // display.
    for (QWidget* field : std::initializer_list<QWidget*>{
             ui->edtDeviceSerialNumber, ui->edtDeviceUID, ui->edtDeviceName, ui->cbDeviceSites,
             ui->cbDeviceType, ui->cbDeviceConfigNumber, ui->cbDeviceHV, ui->cbDeviceSV,
             ui->sbDevicePostingTime, ui->edtDeviceUIDNew, ui->edtDeviceNameNew, ui->cbDeviceSitesNew,
             ui->cbDeviceTypeNew, ui->cbDeviceConfigNumberNew, ui->cbDeviceHVNew, ui->cbDeviceSVNew,
             ui->sbDevicePostingTimeNew})
        field->setEnabled(false);

    // An empty ID sends no detail request, so the Old box stays blank and SubmitSwap refuses
    // because of its empty serial number.
    if (!deviceID.isEmpty()) {
        GetDeviceDetailObject request;
        request.setDeviceID(deviceID);
        detailWorker->SetRequestData(request.toJson());
        detailWorker->SendRequest();
    }
    devicesWorker->SendRequest();
}

SwapDeviceWindow::~SwapDeviceWindow() = default;

void SwapDeviceWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // One model over the reply's rows, without an item per cell; the page owns it.
    auto* previous = devicesModel;
    devicesModel = new TableDataModel(std::move(data), this);
    // The new model is set on the box before the previous one is deleted, so the box never holds a
    // deleted model. Column 1 is the shown text and column 0 the UID that chooseNewDevice reads.
    ui->cbDeviceSerialNumberNew->setModel(devicesModel);
    ui->cbDeviceSerialNumberNew->setModelColumn(1);
    // A reload leaves no row chosen, so a device is chosen only by a fresh activation.
    ui->cbDeviceSerialNumberNew->setCurrentIndex(-1);
    delete previous;
}

void SwapDeviceWindow::chooseNewDevice(int index)
{
    // A negative index or a missing list means there is nothing to look up, and a row with an
    // empty UID is ignored as well.
    if (index < 0 || !devicesModel)
        return;
    const QString uid = devicesModel->index(index, 0).data().toString();
    if (uid.isEmpty())
        return;
    // chosenID is set before the request so that ShowDeviceDetails accepts only the reply for this
    // choice. For example, after choosing A and then B, a late reply for A matches neither ID and
    // is dropped.
    chosenID = uid;
    GetDeviceDetailObject request;
    request.setDeviceID(uid);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
    ui->dtDeviceSwapTime->setDateTime(QDateTime::currentDateTime());
}

// A reply fills the box of the device it names: the old device's box once, then the box of the device
// chosen last. A late reply for an earlier choice fills nothing.
void SwapDeviceWindow::ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString message)
{
    if (!status) {
        Dialogs::critical(message);
        return;
    }
    // The old device is found by its UID and filled only once. A later reply for the same UID, as
    // when the old device is itself chosen as new, falls through to the New box.
    if (!oldDeviceShown && device.DeviceID == deviceID) {
        oldDeviceShown = true;
        ui->edtDeviceSerialNumber->setText(device.SerialNumber);
        ui->edtDeviceUID->setText(device.DeviceID);
        ui->edtDeviceName->setText(device.Name);
        ui->cbDeviceType->setEditText(device.Description);
        ui->cbDeviceSites->setEditText(device.Organisation);
        ui->cbDeviceConfigNumber->setEditText(device.ConfigNumber);
        ui->cbDeviceHV->setEditText(device.HardwareVersion);
        ui->cbDeviceSV->setEditText(device.SoftwareVersion);
        ui->sbDevicePostingTime->setValue(device.PostingTimeInMinutes);
        return;
    }
    if (chosenID.isEmpty() || device.DeviceID != chosenID)
        return;
    // shownNewID records which device the New box describes, and SubmitSwap compares it with
    // chosenID.
    shownNewID = device.DeviceID;
    ui->cbDeviceSerialNumberNew->setEditText(device.SerialNumber);
    ui->edtDeviceUIDNew->setText(device.DeviceID);
    ui->edtDeviceNameNew->setText(device.Name);
    ui->cbDeviceTypeNew->setEditText(device.Description);
    ui->cbDeviceSitesNew->setEditText(device.Organisation);
    ui->cbDeviceConfigNumberNew->setEditText(device.ConfigNumber);
    ui->cbDeviceHVNew->setEditText(device.HardwareVersion);
    ui->cbDeviceSVNew->setEditText(device.SoftwareVersion);
    ui->sbDevicePostingTimeNew->setValue(device.PostingTimeInMinutes);
}

bool SwapDeviceWindow::busy() const
{
    // Only the swap worker and the two delete workers count, so pending detail and list requests
    // never block a submit.
    return swapWorker->transport()->pendingCount() > 0 ||
           deleteNotificationWorker->transport()->pendingCount() > 0 ||
           deleteReportWorker->transport()->pendingCount() > 0;
}

void SwapDeviceWindow::SubmitSwap()
{
    // One swap at a time: its follow-ups re-send it.
    if (busy())
        return;
    // Refuses unless the New box has a config number, the Old box has a serial number and the New
    // box shows the latest choice. Choosing B while A is shown leaves shownNewID at A, and this
    // blocks until B's reply arrives.
    if (ui->cbDeviceConfigNumberNew->currentText().isEmpty() || ui->edtDeviceSerialNumber->text().isEmpty() ||
        shownNewID.isEmpty() || shownNewID != chosenID) {
        Dialogs::information(QStringLiteral("Please select a serial number."));
        return;
    }
    // The new ID and the time are read before the reason box opens, so the values shown when
    // Action was pressed are the ones sent.
    const QString newID = shownNewID;
    const QDateTime time = ui->dtDeviceSwapTime->dateTime();
    QPointer<SwapDeviceWindow> self(this);
    const std::optional<QString> answer =
        Dialogs::askReason(QStringLiteral("Are you sure you want to swap device, ") + deviceID +
                           QStringLiteral(" with device, ") + newID + QStringLiteral("?\r\nReason:"));
    // The page may be deleted while the reason box is open, which makes the QPointer null; an
    // empty optional means the reason was not given.
    if (!self || !answer)
        return;
    reason = *answer;
    SendSwap({deviceID, newID, time, reason});
}

void SwapDeviceWindow::SendSwap(const Swap& swap)
{
    // Recorded first, so that a successful follow-up delete resends exactly this swap.
    lastSwap = swap;
    SwapDeviceObject request;
    request.setUserEmail(userEmail);
    request.setReason(swap.reason);
    request.setSwapDevices(swap.oldID, swap.newID);
    request.setSwapTime(swap.time);
    swapWorker->SetRequestData(request.toJson());
    swapWorker->SendRequest();
}

void SwapDeviceWindow::ShowSwapResult(bool status, QString msg)
{
    // On success the page's ActionComplete signal is handed to Outcomes together with the message;
    // on failure the message is shown unchanged.
    if (status)
        Outcomes::completeWithSuccess(this, &SwapDeviceWindow::ActionComplete,
                                      QStringLiteral("Successfully swapped, ") + msg);
    else
        Dialogs::critical(msg);
}

void SwapDeviceWindow::ConfirmDeleteNotification(int notificationBandID, QString message)
{
    // lastSwap is copied before the question and written back after it, so the delete and the
    // resend that follows belong to the swap this question was about, even if another reply ran
    // while the box was open.
    const Swap answered = lastSwap;
    QPointer<SwapDeviceWindow> self(this);
    const bool yes = Dialogs::question(message);
    if (!self || !yes)
        return;
    lastSwap = answered;
    DeleteNotificationObject request;
    request.setNotificationBandID(notificationBandID);
    // The delete carries the swap's own reason and the page's user e-mail.
    request.setReason(answered.reason);
    request.setUserEmail(userEmail);
    deleteNotificationWorker->SetRequestData(request.toJson());
    deleteNotificationWorker->SendRequest();
}

void SwapDeviceWindow::ConfirmDeleteReport(int serviceGroupID, QString msg)
{
    const Swap answered = lastSwap;
    QPointer<SwapDeviceWindow> self(this);
    const bool yes = Dialogs::question(msg);
    if (!self || !yes)
        return;
    lastSwap = answered;
    DeleteServiceGroupObject request;
    request.setServiceGroupID(serviceGroupID);
    request.setReason(answered.reason);
    request.setUserEmail(userEmail);
    deleteReportWorker->SetRequestData(request.toJson());
    deleteReportWorker->SendRequest();
}

void SwapDeviceWindow::ShowNotificationDeletedResult(bool status, QString message)
{
    // A failed delete ends the swap here and nothing is resent.
    if (!status) {
        Dialogs::critical(QStringLiteral("Swap stopped. Message while deleting notification:\n\r") + message);
        return;
    }
    // The resend is taken from lastSwap as it stands before the information box, and it is sent
    // only if the page still exists once the box closes.
    const Swap answered = lastSwap;
    QPointer<SwapDeviceWindow> self(this);
    Dialogs::information(message);
    if (self)
        SendSwap(answered);
}

void SwapDeviceWindow::ShowReportDeletedResult(bool status, QString message)
{
    if (!status) {
        Dialogs::critical(QStringLiteral("Swap stopped. Message while deleting report:\n\r") + message);
        return;
    }
    // Same as the notification path: the swap is copied before the box and resent only if the page
    // survives it.
    const Swap answered = lastSwap;
    QPointer<SwapDeviceWindow> self(this);
    Dialogs::information(message);
    if (self)
        SendSwap(answered);
}

void SwapDeviceWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}
