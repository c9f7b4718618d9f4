/*
 * Declares the form that creates or edits a device. Each lookup list comes from its own worker and
 * lands in a private handler that takes a status and a TableData. fillBox and clearModel receive a
 * reference to one of the model pointer fields, so they can replace or reset that field. The nine
 * model pointers start null and change only as replies arrive.
 */
#pragma once

#include "api/TableData.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

class AlterDeviceWorker;
class GetConfigNumbersWorker;
class GetDeviceDetailWorker;
class GetDeviceTypesWorker;
class GetHardwareVersionsWorker;
class GetOrganisationsWorker;
class GetSoftwareVersionsWorker;
class GetTemplateParametersWorker;
class GetUnitsOfMeasurementsWorker;
class QComboBox;
class QStandardItemModel;
class QTableView;

namespace Ui {
class AlterDevicesWindow;
}

// Creates a device through the lookup chain (type, configuration number, hardware version, software
// version, template parameters) or edits one: its name, site, software version, posting time and
// parameters. A reply to a choice the user has since replaced fills nothing.
class AlterDevicesWindow : public QWidget
{
    Q_OBJECT
public:
    // isEdit picks creating or editing, and deviceID names the record to edit.
    AlterDevicesWindow(QWidget* parent, QString userEmail, bool isEdit, QString deviceID, bool isAdmin,
                       QString jwt);
    ~AlterDevicesWindow() override;

    void SubmitDevice();

signals:
    void ActionComplete();

public slots:
    stDEVICE_OBJECT setupNewDevice();
    void DeviceAltered(bool Success, QString message);
    void cbDevicesDeviceTypeActivated(int index);
    void cbDevicesDeviceConfigActivated(int index);
    void cbDevicesDeviceHVActivated(int index);
    void cbDevicesDeviceSVActivated(int index);
    void btnDevicePossibleToSelectedParametersClicked();
    void btnDeviceSelectedToPossiblePramatersClicked();
    void tbDevicePossibleParametersDoubleClicked(QModelIndex index);
    void tbDeviceSelectedParametersDoubleClicked(QModelIndex index);
    void tbDeviceParameterDetailsClicked(QModelIndex index);
    void btnDeviceUpdateParameterClicked();
    void cbDeviceParametersActivated(int index);
    void btnDeviceParameterAddClicked();

private:
    void showWorkerError(QString error);
    void DeviceTypesReady(bool status, TableData data);
    void ConfigNumbersReady(bool status, TableData data);
    void HardwareVersionsReady(bool status, TableData data);
    void SoftwareVersionsReady(bool status, TableData data);
    void SitesReady(bool status, TableData data);
    void UnitsReady(bool status, TableData data);
    void TemplateParametersReady(bool status, TableData data);
    void ShowDeviceDetails(bool status, stDEVICE_OBJECT device, QString message);

    // Takes the model pointer by reference, so the field passed in can be given a new model; the
    // bool result is the caller's to check.
    bool fillBox(QComboBox* box, QStandardItemModel*& model, bool status, const TableData& data);
    // Through the reference, the field itself is changed, not a copy of it.
    void clearModel(QStandardItemModel*& model);
    void requestSoftwareVersions(int hardwareVersionID);
    void requestTemplateParameters(int softwareVersionID);
    void showRecordParticulars();
    void showParameterDetails();
    void fitParameterTable(QTableView* table);
    // Only the destination model is passed by reference, so the target's field can be replaced
    // while the source's field stays as it is.
    void moveRows(QModelIndexList rows, QStandardItemModel* from, QStandardItemModel*& to,
                  QTableView* target);

    Ui::AlterDevicesWindow* ui;

    // Each worker serves one kind of request; its reply reaches the matching private handler
    // above.
    GetDeviceTypesWorker* deviceTypesWorker;
    GetConfigNumbersWorker* configNumbersWorker;
    GetHardwareVersionsWorker* hardwareVersionsWorker;
    GetSoftwareVersionsWorker* softwareVersionsWorker;
    GetOrganisationsWorker* sitesWorker;
    GetTemplateParametersWorker* templateParametersWorker;
    GetDeviceDetailWorker* deviceDetailWorker;
    AlterDeviceWorker* alterDeviceWorker;
    GetUnitsOfMeasurementsWorker* unitsWorker;

    // Stays null until a reply fills it; code that reads one of these must allow for null before
    // the first reply.
    QStandardItemModel* typesModel = nullptr;
    QStandardItemModel* configNumbersModel = nullptr;
    QStandardItemModel* hardwareVersionsModel = nullptr;
    QStandardItemModel* softwareVersionsModel = nullptr;
    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* unitsModel = nullptr;
    QStandardItemModel* possibleParametersModel = nullptr;
    QStandardItemModel* selectedParametersModel = nullptr;
    QStandardItemModel* parameterDetailsModel = nullptr;

    QString userEmail;
    bool isEdit;
    QString deviceID;
    bool isAdmin;

    stDEVICE_OBJECT device;
    // Starts false, for a form that has not yet received a record.
    bool recordLoaded = false;
    // The place in device.Parameters of the details row last clicked (-1: none).
    int selectedParameterPlace = -1;
    // Only one change request out at a time.
    bool submitting = false;
};
