#pragma once

#include "api/TableData.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

class DeleteNotificationWorker;
class DeleteServiceGroupWorker;
class GetDeviceDetailWorker;
class GetDevicesWorker;
class SwapDeviceWorker;
class TableDataModel;

namespace Ui {
class SwapDevicesWindow;
}

// Swaps the device the page was opened for ("Old Device") for one chosen by its serial number from the
// list of all devices ("New Device") at the swap time. While a band or a report still holds the old
// device, the user may delete it and the same swap is sent again.
class SwapDeviceWindow : public QWidget
{
    Q_OBJECT
public:
    SwapDeviceWindow(QWidget* parent, QString userEmail, QString deviceID, QString jwt);
    ~SwapDeviceWindow() override;

    // Run by the list window's Action button.
    void SubmitSwap();

signals:
    void ActionComplete();

private:
    // One swap as it was sent: a follow-up's success sends exactly this again.
    struct Swap {
        QString oldID;
        QString newID;
        QDateTime time;
        QString reason;
    };

    void DevicesReady(bool status, TableData data);
    void ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString message);
    void chooseNewDevice(int index);
    void SendSwap(const Swap& swap);
    void ShowSwapResult(bool status, QString msg);
    void ConfirmDeleteNotification(int notificationBandID, QString message);
    void ConfirmDeleteReport(int serviceGroupID, QString msg);
    void ShowNotificationDeletedResult(bool status, QString message);
    void ShowReportDeletedResult(bool status, QString message);
    void showWorkerError(QString error);
    // A swap or one of its follow-ups is out.
    bool busy() const;

    std::unique_ptr<Ui::SwapDevicesWindow> ui;
    QString deviceID;
    QString userEmail;
    QString reason;
    bool oldDeviceShown = false;
    // The UID of the device chosen last, and of the device whose details the "New Device" box shows.
    QString chosenID;
    QString shownNewID;
    Swap lastSwap;
    TableDataModel* devicesModel = nullptr;
    GetDevicesWorker* devicesWorker = nullptr;
    GetDeviceDetailWorker* detailWorker = nullptr;
    SwapDeviceWorker* swapWorker = nullptr;
    DeleteNotificationWorker* deleteNotificationWorker = nullptr;
    DeleteServiceGroupWorker* deleteReportWorker = nullptr;
};
