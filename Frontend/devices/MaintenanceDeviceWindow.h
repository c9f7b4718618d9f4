#pragma once

#include "api/TableData.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QDateTime>
#include <QModelIndex>
#include <QPair>
#include <QString>
#include <QWidget>

#include <array>

class ClearDeviceDataWorker;
class ClearDeviceMaintenanceWorker;
class CreateDeviceMaintenanceWorker;
class DeleteDeviceIgnoreScheduleWorker;
class DeleteDeviceMaintenanceWorker;
class DeviceDataExportWorker;
class GetDaysOfWeekWorker;
class GetDeviceDetailWorker;
class GetDeviceIgnoreScheduleWorker;
class GetDeviceMaintenanceFrequencyWorker;
class GetDeviceMaintenanceWorker;
class GetDeviceParametersDataWorker;
class GetDeviceParametersWorker;
class QComboBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace Ui {
class MaintenanceDeviceWindow;
}

// The maintenance page of one device: its particulars, the e-mailed and the local data export, clearing
// its data and its maintenance schedules, its ignore and maintenance schedules with a Delete each, and
// the set-up of new maintenance schedules. It never completes: every action ends in a toast or a box,
// and the page stays until the Devices page closes it.
class MaintenanceDeviceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MaintenanceDeviceWindow(QWidget* parent = nullptr, QString userEmail = QString(),
                                     QString deviceID = QString(), QString jwt = QString());
    ~MaintenanceDeviceWindow() override;

signals:
    // Declared for the Devices page; the page never emits it.
    void ActionComplete();

private:
    void ShowDeviceDetails(bool Status, stDEVICE_OBJECT device, QString message);
    void showWorkerError(QString error);
    void ShowMaintenanceResult(bool Status, QString message);
    void RefreshSchedules();

    void IgnoreSchedulesReady(bool status, TableData data);
    void MaintenanceSchedulesReady(bool status, TableData data);
    void tbDeviceIgnoreScheduleClicked(QModelIndex index);
    void tbDeviceMaintenanceSetupClicked(QModelIndex index);
    void btnDeviceIgnoreScheduleDeleteClicked();
    void btnDeviceMaintenanceDeleteClicked();
    void btnClearDeviceMaintenanceClicked();
    void FrequenciesReady(bool status, TableData data);
    void cbDeviceMaintenanceFrequencyActivated(int index);
    void SetupWeekdays(bool status, TableData data);
    void btnCreateDeviceMaintenanceClicked();

    void ParametersReady(bool status, TableData data);
    void btnDeviceMiantenanceEmailExportClicked();
    void btnDeviceMiantenanceLocalExportClicked();
    // The reply of one local export; `from` and `to` are the span its request covered.
    void ExportParameterData(bool status, TableData data, QDateTime from, QDateTime to);
    void btnDeviceClearDataClicked();

    // A schedule table shows the reply to its latest list request only; the selection goes with it.
    void showSchedules(QTableView* view, QStandardItemModel*& model, QPushButton* deleteButton,
                       const TableData& data);
    // The id in column 0 of the view's current row; 0 when there is no current row or no id.
    static int currentScheduleId(const QTableView* view);
    // The row of the combo box's model that its text chooses; -1 when the text names no row.
    static int chosenRow(const QComboBox* box);
    void setDefaultDates();

    Ui::MaintenanceDeviceWindow* ui;
    GetDeviceDetailWorker* detailWorker;
    DeviceDataExportWorker* dataExportWorker;
    GetDeviceParametersWorker* parametersWorker;
    // The worker of the latest local export. Each export has a worker of its own, so that its reply is
    // written with the particulars of its own request, also when two are out at once.
    GetDeviceParametersDataWorker* parameterDataWorker = nullptr;
    ClearDeviceDataWorker* clearDataWorker;
    GetDeviceMaintenanceFrequencyWorker* frequenciesWorker;
    GetDaysOfWeekWorker* daysWorker;
    GetDeviceIgnoreScheduleWorker* ignoreSchedulesWorker;
    GetDeviceMaintenanceWorker* maintenanceSchedulesWorker;
    CreateDeviceMaintenanceWorker* createMaintenanceWorker;
    ClearDeviceMaintenanceWorker* clearMaintenanceWorker;
    DeleteDeviceIgnoreScheduleWorker* deleteIgnoreScheduleWorker;
    DeleteDeviceMaintenanceWorker* deleteMaintenanceWorker;
    QString userEmail;
    QString deviceID;
    // Entries 1 to 7 are the check boxes chbDay1 to chbDay7 (entry 0 unused): dayID and dayName.
    std::array<QPair<QString, QString>, 8> weekDays;
    QString defaultDayID;
    int frequencyID = 0;
    QStandardItemModel* parametersModel;
    QStandardItemModel* frequenciesModel;
    QStandardItemModel* ignoreSchedulesModel;
    QStandardItemModel* maintenanceSchedulesModel;
};
