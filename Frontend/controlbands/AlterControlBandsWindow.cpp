#include "Frontend/controlbands/AlterControlBandsWindow.h"

#include "ui_AlterControlBandsWindow.h"

#include "Frontend/DisplayForm/VisibleRowFitter.h"
#include "Frontend/controlbands/ControlBandPanel.h"
#include "api/HttpWorker.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/workers/controlbands/ControlBandChangeWorkers.h"
#include "api/workers/controlbands/ControlLookupWorkers.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "api/workers/devices/GetControlDevicesInOrganisationWorker.h"
#include "api/workers/devices/GetControlGatewaysInOrganisationWorker.h"
#include "api/workers/notifications/GetNotificationsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"
#include "common/Outcomes.h"
#include "common/TableHelpers.h"

#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

using namespace ControlBandDisplay;

const QString InvalidType = QStringLiteral("An invalid type was received.");

// Replaces a combo box's list: the previous model goes, the new one shows column 1 without a choice.
void replaceComboModel(QComboBox* box, QStandardItemModel*& model, const TableData& data, QObject* owner)
{
    QStandardItemModel* fresh = tableToModel(data);
    fresh->setParent(owner);
    box->setModel(fresh);
    box->setModelColumn(1);
    delete model;
    model = fresh;
    showNoChoice(box);
}

// The first row whose column 0 holds the id (read as an integer); -1 when none does.
int rowOfId(const QStandardItemModel* model, int id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        bool ok = false;
        if (model->index(row, 0).data().toString().toInt(&ok) == id && ok)
            return row;
    }
    return -1;
}

int rowOfText(const QStandardItemModel* model, const QString& id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == id)
            return row;
    }
    return -1;
}

int idAt(const QStandardItemModel* model, int row)
{
    if (!model || row < 0 || row >= model->rowCount())
        return 0;
    return model->index(row, 0).data().toString().toInt();
}

QString textAt(const QStandardItemModel* model, int row, int column)
{
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->index(row, column).data().toString();
}

void selectRow(QComboBox* box, int row)
{
    if (row >= 0)
        box->setCurrentIndex(row);
    else
        showNoChoice(box);
}

bool isTypeItem(const QTreeWidgetItem* item)
{
    return item->text(Description) == TypeItem;
}

} // namespace

AlterControlBandsWindow::AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isEdit, bool isView,
                                                 int controlBandID, int controlTypeID, QString jwt)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterControlBandsWindow>())
{
    ui->setupUi(this);

    controlTriggersWorker = new GetControlTriggersWorker(this);
    organisationsWorker = new GetOrganisationsWorker(this, jwt);
    controlTargetsWorker = new GetControlTargetsWorker(this);
    controlTypesWorker = new GetControlTypesWorker(this);
    scheduleTypesWorker = new GetControlScheduleTypesWorker(this);
    notificationsWorker = new GetNotificationsWorker(this, jwt);
    controlDevicesWorker = new GetControlDevicesInOrganisationWorker(this);
    controlGatewaysWorker = new GetControlGatewaysInOrganisationWorker(this);
    peripheralsWorker = new GetControlPeripheralsWorker(this);
    commandsWorker = new GetControlCommandsWorker(this);
    alterIOWorker = new AlterIOControlBandWorker(this, isEdit);
    alterConfigWorker = new AlterConfigControlBandWorker(this, isEdit);
    alterTimeWorker = new AlterTimeControlBandWorker(this, isEdit);
    alterRFWorker = new AlterRFControlBandWorker(this, isEdit);
    alterSunSynkDeyeWorker = new AlterSunSynkDeyeControlBandWorker(this, isEdit);
    detailWorker = new GetControlBandDetailWorker(this, enCTRL_TYPES(controlTypeID));

    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             controlTriggersWorker, organisationsWorker, controlTargetsWorker, controlTypesWorker,
             scheduleTypesWorker, notificationsWorker, controlDevicesWorker, controlGatewaysWorker,
             peripheralsWorker, commandsWorker, alterIOWorker, alterConfigWorker, alterTimeWorker,
             alterRFWorker, alterSunSynkDeyeWorker, detailWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterControlBandsWindow::showWorkerError);
    // A save that failed in transport may be sent again.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             alterIOWorker, alterConfigWorker, alterTimeWorker, alterRFWorker, alterSunSynkDeyeWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, [this] { saving = false; });

    connect(controlTriggersWorker, &GetControlTriggersWorker::AllControlTriggersReady, this,
            &AlterControlBandsWindow::TriggersReady);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterControlBandsWindow::SitesReady);
    connect(controlTargetsWorker, &GetControlTargetsWorker::AllControlTargetsReady, this,
            &AlterControlBandsWindow::TargetsReady);
    connect(controlTypesWorker, &GetControlTypesWorker::AllControlTypesReady, this,
            &AlterControlBandsWindow::TypesReady);
    connect(scheduleTypesWorker, &GetControlScheduleTypesWorker::AllControlScheduleTypesReady, this,
            &AlterControlBandsWindow::ScheduleTypesReady);
    connect(notificationsWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &AlterControlBandsWindow::NotificationsReady);
    connect(controlDevicesWorker, &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady, this,
            &AlterControlBandsWindow::DevicesReady);
    connect(controlGatewaysWorker, &GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady,
            this, &AlterControlBandsWindow::DevicesReady);
    connect(peripheralsWorker, &GetControlPeripheralsWorker::AllControlPeriphReady, this,
            &AlterControlBandsWindow::PeripheralsReady);
    connect(commandsWorker, &GetControlCommandsWorker::AllControlCommandsReady, this,
            &AlterControlBandsWindow::CommandsReady);
    connect(alterIOWorker, &AlterIOControlBandWorker::IOControlBandAltered, this,
            &AlterControlBandsWindow::AlterFinished);
    connect(alterConfigWorker, &AlterConfigControlBandWorker::ConfControlBandAltered, this,
            &AlterControlBandsWindow::AlterFinished);
    connect(alterTimeWorker, &AlterTimeControlBandWorker::TimeControlBandAltered, this,
            &AlterControlBandsWindow::AlterFinished);
    connect(alterRFWorker, &AlterRFControlBandWorker::RFControlBandAltered, this,
            &AlterControlBandsWindow::AlterFinished);
    connect(alterSunSynkDeyeWorker, &AlterSunSynkDeyeControlBandWorker::SunSynkDeyeControlBandAltered, this,
            &AlterControlBandsWindow::AlterFinished);
    connect(detailWorker, &GetControlBandDetailWorker::GetDetailsError, this,
            &AlterControlBandsWindow::DetailsError);
    connect(detailWorker, &GetControlBandDetailWorker::IOControlBandDetailsReady, this,
            &AlterControlBandsWindow::IODetailsReady);
    connect(detailWorker, &GetControlBandDetailWorker::ConfControlBandDetailsReady, this,
            &AlterControlBandsWindow::ConfDetailsReady);
    connect(detailWorker, &GetControlBandDetailWorker::RFControlBandDetailsReady, this,
            &AlterControlBandsWindow::RFDetailsReady);
    connect(detailWorker, &GetControlBandDetailWorker::TimeControlBandDetailsReady, this,
            &AlterControlBandsWindow::TimeDetailsReady);
    connect(detailWorker, &GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady, this,
            &AlterControlBandsWindow::SunSynkDeyeDetailsReady);

    const auto activated = qOverload<int>(&QComboBox::activated);
    connect(ui->cbControlTrigger, activated, this, &AlterControlBandsWindow::cbControlTriggerActivated);
    connect(ui->cbControlSite, activated, this, &AlterControlBandsWindow::cbControlSiteActivated);
    connect(ui->cbControlTarget, activated, this, &AlterControlBandsWindow::cbControlTargetActivated);
    connect(ui->cbControlType, activated, this, &AlterControlBandsWindow::cbControlTypeActivated);
    connect(ui->cbControlCommand, activated, this, &AlterControlBandsWindow::cbControlCommandActivated);
    connect(ui->cbControlDevice, activated, this, &AlterControlBandsWindow::cbControlDeviceActivated);
    connect(ui->cbControlPeripheral, activated, this, &AlterControlBandsWindow::cbControlPeripheralActivated);
    connect(ui->cbControlScheduleType, activated, this,
            &AlterControlBandsWindow::cbControlScheduleTypeActivated);
    connect(ui->edtControlNotifSearch, &QLineEdit::returnPressed, this,
            &AlterControlBandsWindow::edtControlNotifSearchReturnPressed);
    connect(ui->btnControlNotifSearchClear, &QToolButton::clicked, this,
            &AlterControlBandsWindow::btnControlNotifSearchClearClicked);
    connect(ui->btnControlScheduleEdit, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlScheduleEditClicked);
    connect(ui->btnControlScheduleDelete, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlScheduleDeleteClicked);
    connect(ui->btnControlScheduleCancel, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlScheduleCancelClicked);
    connect(ui->btnControlScheduleEnableDisable, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlScheduleEnableDisableClicked);
    connect(ui->btnControlNotifAdd, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlNotifAddClicked);
    connect(ui->btnControlNotifRemove, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlNotifRemoveClicked);
    connect(ui->btnControlScheduleCreate, &QPushButton::clicked, this,
            &AlterControlBandsWindow::btnControlScheduleCreateClicked);
    connect(ui->twControlScheduleLayout, &QTreeWidget::itemClicked, this,
            &AlterControlBandsWindow::twControlScheduleLayoutItemClicked);
    connect(ui->cbControlNotifOrganisationFilter, &QComboBox::textActivated, this,
            &AlterControlBandsWindow::cbControlNotifOrganisationFilterActivated);
    connect(ui->sbIOCommandMask, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { keptIOMask.reset(); });
    connect(ui->sbTimeCommandMask, qOverload<int>(&QSpinBox::valueChanged), this,
            [this] { keptTimeIOMask.reset(); });
    connect(ui->teTimeControlTime, &QTimeEdit::timeChanged, this, [this] { keptTimestamp.reset(); });

    triggersModel = new QStandardItemModel(this);
    sitesModel = new QStandardItemModel(this);
    targetsModel = new QStandardItemModel(this);
    typesModel = new QStandardItemModel(this);
    scheduleTypesModel = new QStandardItemModel(this);
    notificationsModel = new QStandardItemModel(this);
    devicesModel = new QStandardItemModel(this);
    peripheralsModel = new QStandardItemModel(this);
    commandsModel = new QStandardItemModel(this);
    linkedNotificationsModel = new QStandardItemModel(this);

    // Typed text is never a new row.
    for (QComboBox* box : {ui->cbControlTrigger, ui->cbControlSite, ui->cbControlTarget, ui->cbControlType,
                           ui->cbControlCommand, ui->cbControlDevice, ui->cbControlPeripheral,
                           ui->cbControlScheduleType, ui->cbControlNotifOrganisationFilter})
        box->setInsertPolicy(QComboBox::NoInsert);

    this->userEmail = std::move(userEmail);
    this->controlBandID = controlBandID;
    this->isEdit = isEdit;

    ui->tbControlNotifications->setModel(linkedNotificationsModel);
    ui->tbControlNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    notificationsFilter.setSourceModel(notificationsModel);
    ui->tbControlNotificationsTemplate->setModel(&notificationsFilter);
    notificationRows = new VisibleRowFitter(ui->tbControlNotificationsTemplate);
    linkedRows = new VisibleRowFitter(ui->tbControlNotifications);

    if (isEdit && isView) {
        ui->gbControlBandsControlInfo->setEnabled(false);
        ui->gbControlCommandInfo->setEnabled(false);
        ui->gbWeeklyScheduleDays->setEnabled(false);
        ui->groupBox->setEnabled(false);
    }

    ClearCommandsUI();
    ui->swTriggerInfo->setEnabled(false);
    ui->swTriggerInfo->setCurrentIndex(0);
    setupScheduleHeader(ui->twControlScheduleLayout);

    controlTriggersWorker->SendRequest();
    ++requestsSent;
    organisationsWorker->SendRequest();
    ++requestsSent;
    controlTargetsWorker->SendRequest();
    ++requestsSent;
    controlTypesWorker->SendRequest();
    ++requestsSent;
}

AlterControlBandsWindow::~AlterControlBandsWindow()
{
    // The filter is a member: the view lets go of it before it goes.
    ui->tbControlNotificationsTemplate->setModel(nullptr);
}

// Lookups and the gate

void AlterControlBandsWindow::TriggersReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlTrigger, triggersModel, data, this);
    ++repliesReceived;
    CheckEditInformationReady();
}

void AlterControlBandsWindow::SitesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlSite, sitesModel, data, this);
    ui->cbControlNotifOrganisationFilter->setModel(sitesModel);
    ui->cbControlNotifOrganisationFilter->setModelColumn(1);
    showNoChoice(ui->cbControlNotifOrganisationFilter);
    ++repliesReceived;
    CheckEditInformationReady();
}

void AlterControlBandsWindow::TargetsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlTarget, targetsModel, data, this);
    ++repliesReceived;
    CheckEditInformationReady();
}

void AlterControlBandsWindow::TypesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlType, typesModel, data, this);
    ++repliesReceived;
    CheckEditInformationReady();
}

void AlterControlBandsWindow::ScheduleTypesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlScheduleType, scheduleTypesModel, data, this);
}

void AlterControlBandsWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlDevice, devicesModel, data, this);
    if (!isEdit)
        return;
    const QString key = controlTargetID == CTRL_TARGET_WSN_DEVICE ? deviceID : gatewayID;
    const int row = key.isEmpty() ? -1 : rowOfText(devicesModel, key);
    if (row >= 0)
        ui->cbControlDevice->setCurrentIndex(row);
    else
        ui->cbControlDevice->setEditText(bandDevice);
}

void AlterControlBandsWindow::PeripheralsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlPeripheral, peripheralsModel, data, this);
    if (!isEdit)
        return;
    const int row = rowOfId(peripheralsModel, peripheralID);
    if (row >= 0)
        ui->cbControlPeripheral->setCurrentIndex(row);
    else
        ui->cbControlPeripheral->setEditText(bandPeripheral);
}

void AlterControlBandsWindow::CommandsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui->cbControlCommand, commandsModel, data, this);
    if (commandsModel->rowCount() == 0)
        ui->cbControlCommand->setEnabled(false);
}

void AlterControlBandsWindow::CheckEditInformationReady()
{
    if (repliesReceived != requestsSent || !isEdit)
        return;
    GetControlBandDetailsObject request;
    request.setControlBandID(controlBandID);
    detailWorker->SetRequestData(request.toJson());
    detailWorker->SendRequest();
}

// The cascade

void AlterControlBandsWindow::cbControlTriggerActivated(int index)
{
    triggerTypeID = idAt(triggersModel, index);
    SetupTriggerUI(enCTRL_TRIGGER_TYPES(triggerTypeID));
}

void AlterControlBandsWindow::SetupTriggerUI(enCTRL_TRIGGER_TYPES trigger)
{
    switch (trigger) {
    case CTRL_TRIGGER_NONE:
        ui->swTriggerInfo->setEnabled(false);
        break;
    case CTRL_TRIGGER_NOTIFICATIONS:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(0);
        notificationsWorker->transport()->dropPending();
        notificationsWorker->SendRequest();
        break;
    case CTRL_TRIGGER_SCHEDULES:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(1);
        SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
        ui->swScheduleInfo->setEnabled(false);
        scheduleTypesWorker->transport()->dropPending();
        scheduleTypesWorker->SendRequest();
        break;
    }
}

void AlterControlBandsWindow::clearDeviceChoice()
{
    deviceID.clear();
    gatewayID.clear();
    bandDevice.clear();
    showNoChoice(ui->cbControlDevice);
}

void AlterControlBandsWindow::clearCommandChoice()
{
    controlCommandID = 0;
    bandCommand.clear();
    showNoChoice(ui->cbControlCommand);
}

void AlterControlBandsWindow::cbControlSiteActivated(int index)
{
    organisationID = idAt(sitesModel, index);
    clearDeviceChoice();
    ui->cbControlDevice->setEnabled(false);
    if (controlTargetID != 0) {
        ui->cbControlDevice->setEnabled(true);
        GetControlDevicesAndPeripherals(organisationID, enCTRL_TARGETS(controlTargetID));
    }
}

void AlterControlBandsWindow::cbControlTargetActivated(int index)
{
    controlTargetID = idAt(targetsModel, index);
    controlTypeID = idAt(typesModel, chosenRow(ui->cbControlType));
    clearDeviceChoice();
    clearCommandChoice();
    ui->cbControlCommand->setEnabled(false);
    if (controlTypeID != 0) {
        ui->cbControlCommand->setEnabled(true);
        GetControlCommands(controlTargetID, controlTypeID);
    }
    ui->cbControlDevice->setEnabled(false);
    if (organisationID != 0) {
        ui->cbControlDevice->setEnabled(true);
        GetControlDevicesAndPeripherals(organisationID, enCTRL_TARGETS(controlTargetID));
    }
}

void AlterControlBandsWindow::cbControlTypeActivated(int index)
{
    controlTypeID = idAt(typesModel, index);
    controlTargetID = idAt(targetsModel, chosenRow(ui->cbControlTarget));
    clearCommandChoice();
    if (controlTargetID != 0) {
        ui->cbControlCommand->setEnabled(true);
        GetControlCommands(controlTargetID, controlTypeID);
    }
    SetupCommandInfoUI(enCTRL_TYPES(controlTypeID));
}

void AlterControlBandsWindow::cbControlCommandActivated(int index)
{
    controlCommandID = idAt(commandsModel, index);
}

void AlterControlBandsWindow::cbControlPeripheralActivated(int index)
{
    peripheralID = idAt(peripheralsModel, index);
    bandPeripheral.clear();
}

void AlterControlBandsWindow::cbControlDeviceActivated(int index)
{
    if (index < 0 || index >= devicesModel->rowCount())
        return;
    switch (controlTargetID) {
    case CTRL_TARGET_GATEWAY:
    case CTRL_TARGET_GATEWAY_PERIPHERAL:
        gatewayID = textAt(devicesModel, index, 0);
        bandDevice.clear();
        break;
    case CTRL_TARGET_WSN_DEVICE:
        deviceID = textAt(devicesModel, index, 0);
        gatewayID = textAt(devicesModel, index, 2);
        bandDevice.clear();
        break;
    default:
        break;
    }
}

void AlterControlBandsWindow::GetControlDevicesAndPeripherals(int organisationID, enCTRL_TARGETS target)
{
    // A list still out belongs to an earlier choice: it fills nothing.
    controlGatewaysWorker->transport()->dropPending();
    controlDevicesWorker->transport()->dropPending();
    GetDevicesInOrganisationObject request;
    request.setOrganisationID(organisationID);
    switch (target) {
    case CTRL_TARGET_GATEWAY:
        controlGatewaysWorker->SetRequestData(request.toJson());
        controlGatewaysWorker->SendRequest();
        ui->cbControlPeripheral->setEnabled(false);
        break;
    case CTRL_TARGET_GATEWAY_PERIPHERAL:
        controlGatewaysWorker->SetRequestData(request.toJson());
        controlGatewaysWorker->SendRequest();
        ui->cbControlPeripheral->setEnabled(true);
        peripheralsWorker->transport()->dropPending();
        peripheralsWorker->SendRequest();
        break;
    case CTRL_TARGET_WSN_DEVICE:
        controlDevicesWorker->SetRequestData(request.toJson());
        controlDevicesWorker->SendRequest();
        ui->cbControlPeripheral->setEnabled(false);
        break;
    default:
        new InfoPopupWidget(nullptr, QStringLiteral("An invalid target was received."));
        break;
    }
}

void AlterControlBandsWindow::GetControlCommands(int controlTargetID, int controlTypeID)
{
    commandsWorker->transport()->dropPending();
    GetControlCommandsObject request;
    request.setTargetAndType(controlTargetID, controlTypeID);
    commandsWorker->SetRequestData(request.toJson());
    commandsWorker->SendRequest();
}

void AlterControlBandsWindow::SetupCommandInfoUI(enCTRL_TYPES type)
{
    const int page = commandPageOf(type);
    if (page < 0) {
        Dialogs::critical(InvalidType);
        ui->swCommandInfo->setEnabled(false);
        return;
    }
    ui->swCommandInfo->setEnabled(true);
    ui->swCommandInfo->setCurrentIndex(page);
}

void AlterControlBandsWindow::ClearCommandsUI()
{
    ui->cbControlPeripheral->setEnabled(false);
    ui->swCommandInfo->setEnabled(false);
    ui->swCommandInfo->setCurrentIndex(0);
    ui->cbControlCommand->setEnabled(false);
    ui->cbControlDevice->setEnabled(false);
    showNoChoice(ui->cbControlTarget);
    showNoChoice(ui->cbControlType);
    ui->edtConfigCommandData->clear();
    ui->edtRFCommandData->clear();
    commandsModel->clear();
    devicesModel->clear();
    peripheralsModel->clear();
}

// Outcomes

void AlterControlBandsWindow::AlterFinished(bool status, QString message)
{
    saving = false;
    if (status)
        Outcomes::completeWithSuccess(this, &AlterControlBandsWindow::ActionComplete, message);
    else
        Outcomes::showFailure(message);
}

void AlterControlBandsWindow::showWorkerError(QString error)
{
    Outcomes::showWorkerError(error);
}

void AlterControlBandsWindow::DetailsError(QString msg)
{
    Dialogs::critical(msg);
}

// Showing a band

void AlterControlBandsWindow::ShowControlBandDetails(stCTRL_OBJECT controlObject)
{
    ui->edtControlTitle->setText(controlObject.ControlBand);

    selectRow(ui->cbControlTrigger, rowOfId(triggersModel, controlObject.TriggerTypeID));
    ui->cbControlTrigger->setEnabled(false);
    triggerTypeID = controlObject.TriggerTypeID;
    SetupTriggerUI(enCTRL_TRIGGER_TYPES(triggerTypeID));

    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS) {
        QStandardItemModel* linked = notificationTriggersToModel(controlObject.NotificationTriggers);
        linked->setParent(this);
        ui->tbControlNotifications->setModel(linked);
        // The row fitter lets go of the old model before it goes.
        linkedRows->fit();
        delete linkedNotificationsModel;
        linkedNotificationsModel = linked;
        ui->tbControlNotifications->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        ui->tbControlNotifications->hideColumn(0);
    } else if (triggerTypeID == CTRL_TRIGGER_SCHEDULES) {
        ScheduleLabels labels;
        labels.onceOff = onceOffLabel;
        labels.daily = dailyLabel;
        labels.weekly = weeklyLabel;
        fillScheduleTree(ui->twControlScheduleLayout, controlObject.ScheduleTriggers, labels);
    }

    selectRow(ui->cbControlSite, rowOfId(sitesModel, controlObject.OrganisationID));
    organisationID = controlObject.OrganisationID;

    selectRow(ui->cbControlTarget, rowOfId(targetsModel, controlObject.ControlTargetID));
    ui->cbControlTarget->setEnabled(false);
    controlTargetID = controlObject.ControlTargetID;

    selectRow(ui->cbControlType, rowOfId(typesModel, controlObject.ControlTypeID));
    ui->cbControlType->setEnabled(false);
    controlTypeID = controlObject.ControlTypeID;
    SetupCommandInfoUI(enCTRL_TYPES(controlTypeID));

    gatewayID = controlObject.GatewayID;
    bandDevice = controlObject.GatewayName;
    ui->cbControlDevice->setEnabled(true);
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL) {
        peripheralID = controlObject.PeripheralHeader.PeripheralID;
        bandPeripheral = controlObject.PeripheralHeader.Peripheral;
        ui->cbControlPeripheral->setEnabled(true);
    } else if (controlTargetID == CTRL_TARGET_WSN_DEVICE) {
        deviceID = controlObject.WSNHeader.DeviceID;
        bandDevice = controlObject.WSNHeader.Name;
    }
    // Until its list arrives the device combo shows the band's own device.
    ui->cbControlDevice->setEditText(bandDevice);
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL)
        ui->cbControlPeripheral->setEditText(bandPeripheral);

    GetControlDevicesAndPeripherals(organisationID, enCTRL_TARGETS(controlTargetID));
}

void AlterControlBandsWindow::showCommand(int commandID, const QString& controlCommand)
{
    bandCommand = controlCommand;
    ui->cbControlCommand->setEditText(controlCommand);
    ui->cbControlCommand->setEnabled(false);
    controlCommandID = commandID;
}

void AlterControlBandsWindow::IODetailsReady(bool, stCTRL_IO_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    {
        const QSignalBlocker blocker(ui->sbIOCommandMask);
        ui->sbIOCommandMask->setValue(record.IOMask);
    }
    if (record.IOMask != ui->sbIOCommandMask->value())
        keptIOMask = record.IOMask;
    ui->rbIOCommandOn->setChecked(record.IOState);
    ui->rbIOCommandOff->setChecked(!record.IOState);
}

void AlterControlBandsWindow::ConfDetailsReady(bool, stCTRL_CONF_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    ui->edtConfigCommandData->setText(record.CommandData);
}

void AlterControlBandsWindow::RFDetailsReady(bool, stCTRL_RF_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    ui->edtRFCommandData->setText(record.CommandData);
}

void AlterControlBandsWindow::TimeDetailsReady(bool, stCTRL_TIME_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    {
        const QSignalBlocker blocker(ui->sbTimeCommandMask);
        ui->sbTimeCommandMask->setValue(record.IOMask);
    }
    if (record.IOMask != ui->sbTimeCommandMask->value())
        keptTimeIOMask = record.IOMask;
    ui->rbTimeCommandOn->setChecked(record.IOState);
    ui->rbTimeCommandOff->setChecked(!record.IOState);
    const QTime time = QTime::fromString(record.Timestamp, QStringLiteral("hh:mm:ss"));
    {
        const QSignalBlocker blocker(ui->teTimeControlTime);
        ui->teTimeControlTime->setTime(time);
    }
    if (!time.isValid())
        keptTimestamp = record.Timestamp;
}

void AlterControlBandsWindow::SunSynkDeyeDetailsReady(bool, stCTRL_SUNSYNCDEYE_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    ui->edtSunSynkDeyeCommandData->setText(record.CommandData);
}

// The schedule editor

QString AlterControlBandsWindow::GetWeekdayName(int day)
{
    return weekdayName(day);
}

int AlterControlBandsWindow::GetWeekdayNumber(QString weekday)
{
    for (int day = 1; day <= 7; ++day) {
        if (weekdayName(day) == weekday)
            return day;
    }
    return 0;
}

QString AlterControlBandsWindow::GetScheduleType(enSCHEDULE_ITEM item)
{
    switch (item) {
    case SCHEDULE_ITEM_TYPE:
        return TypeItem;
    case SCHEDULE_ITEM_TIME:
        return TimeItem;
    }
    return QString();
}

enSCHEDULE_ITEM AlterControlBandsWindow::GetScheduleItem(QString str)
{
    return str == TimeItem ? SCHEDULE_ITEM_TIME : SCHEDULE_ITEM_TYPE;
}

int AlterControlBandsWindow::chosenScheduleType() const
{
    return idAt(scheduleTypesModel, chosenRow(ui->cbControlScheduleType));
}

void AlterControlBandsWindow::leaveScheduleUpdate()
{
    ui->cbControlScheduleType->setEnabled(true);
    ui->chbControlScheduleEnabled->setEnabled(true);
    ui->chbControlScheduleEnabled->setChecked(true);
    ui->btnControlScheduleCreate->setText(QStringLiteral("Add"));
    editingSchedule = false;
}

void AlterControlBandsWindow::SetupScheduleUI(enCTRL_SCHEDULE_TYPES type, bool editSchedule)
{
    ui->swScheduleInfo->setEnabled(true);
    ui->btnControlScheduleCreate->setEnabled(true);
    switch (type) {
    case CTRL_SCHEDULE_ONCE_OFF:
        ui->swScheduleInfo->setCurrentIndex(0);
        ui->deOnceOffScheduleTimestamp->setDateTime(QDateTime::currentDateTime());
        break;
    case CTRL_SCHEDULE_DAILY:
        ui->swScheduleInfo->setCurrentIndex(1);
        break;
    case CTRL_SCHEDULE_WEEKLY:
        ui->swScheduleInfo->setCurrentIndex(2);
        break;
    default:
        new InfoPopupWidget(nullptr, InvalidType);
        ui->swScheduleInfo->setEnabled(false);
        return;
    }
    ui->twControlScheduleLayout->clearSelection();
    ui->btnControlScheduleDelete->setEnabled(false);
    ui->btnControlScheduleEdit->setEnabled(false);
    ui->btnControlScheduleCancel->setEnabled(false);
    ui->btnControlScheduleEnableDisable->setEnabled(false);
    if (editSchedule) {
        ui->cbControlScheduleType->setEnabled(false);
        ui->chbControlScheduleEnabled->setEnabled(false);
        ui->btnControlScheduleCreate->setText(QStringLiteral("Update"));
        editingSchedule = true;
    } else {
        leaveScheduleUpdate();
    }
}

void AlterControlBandsWindow::cbControlScheduleTypeActivated(int index)
{
    SetupScheduleUI(enCTRL_SCHEDULE_TYPES(idAt(scheduleTypesModel, index)), false);
}

void AlterControlBandsWindow::btnControlScheduleCreateClicked()
{
    struct Entry {
        QString shown;
        QString value;
        int day = 0;
    };

    const int type = chosenScheduleType();
    QString name;
    QList<Entry> entries;
    switch (type) {
    case CTRL_SCHEDULE_ONCE_OFF: {
        name = onceOffLabel;
        const QDateTime moment = ui->deOnceOffScheduleTimestamp->dateTime();
        entries.append({moment.toString(QStringLiteral("dddd MMM d yyyy hh:mm")),
                        moment.toString(QStringLiteral("yyyy-MM-dd hh:mm"))});
        break;
    }
    case CTRL_SCHEDULE_DAILY: {
        name = dailyLabel;
        const QString time = ui->teDailyScheduleTime->time().toString(QStringLiteral("hh:mm"));
        entries.append({time, time});
        break;
    }
    case CTRL_SCHEDULE_WEEKLY: {
        name = weeklyLabel;
        const QString time = ui->teWeeklyScheduleTime->time().toString(QStringLiteral("hh:mm"));
        for (QCheckBox* box :
             {ui->chbWeeklyMonday, ui->chbWeeklyTuesday, ui->chbWeeklyWednesday, ui->chbWeeklyThursday,
              ui->chbWeeklyFriday, ui->chbWeeklySaturday, ui->chbWeeklySunday}) {
            if (box->isChecked())
                entries.append({box->text() + QLatin1Char(' ') + time, time, GetWeekdayNumber(box->text())});
        }
        if (entries.isEmpty()) {
            Dialogs::information(QStringLiteral("Choose a day for the schedule."));
            return;
        }
        if (editingSchedule && entries.size() > 1) {
            Dialogs::information(QStringLiteral("Only choose one day for the schedule when editing."));
            return;
        }
        break;
    }
    default:
        Dialogs::critical(QStringLiteral("Choose a valid schedule type."));
        return;
    }

    QTreeWidgetItem* typeItem = nullptr;
    for (QTreeWidgetItemIterator it(ui->twControlScheduleLayout); *it; ++it) {
        if (isTypeItem(*it) && (*it)->text(Shown) == name) {
            typeItem = *it;
            break;
        }
    }
    // Update writes only into the entry Edit was pressed on, under its own type.
    if (editingSchedule &&
        (!selectedScheduleItem || !typeItem || selectedScheduleItem->parent() != typeItem)) {
        Dialogs::critical(QStringLiteral("Choose a valid schedule type."));
        return;
    }
    if (!typeItem) {
        typeItem = new QTreeWidgetItem(ui->twControlScheduleLayout);
        typeItem->setText(Shown, name);
        typeItem->setText(Description, TypeItem);
        typeItem->setText(ScheduleTypeID, QString::number(type));
    }

    for (const Entry& entry : std::as_const(entries)) {
        for (int child = 0; child < typeItem->childCount(); ++child) {
            if (typeItem->child(child)->text(Shown) == entry.shown) {
                Dialogs::information(QStringLiteral("The timestamp is allready assigned to the ") + name +
                                     QStringLiteral(" schedule."));
                typeItem->setExpanded(true);
                return;
            }
        }
        QTreeWidgetItem* item = editingSchedule ? selectedScheduleItem : new QTreeWidgetItem;
        item->setText(Description, TimeItem);
        item->setText(Shown, entry.shown);
        item->setText(ScheduleTime, entry.value);
        item->setText(Enabled,
                      ui->chbControlScheduleEnabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        if (type == CTRL_SCHEDULE_WEEKLY)
            item->setText(ScheduleDay, QString::number(entry.day));
        if (!editingSchedule)
            typeItem->addChild(item);
    }
    if (editingSchedule)
        SetupScheduleUI(enCTRL_SCHEDULE_TYPES(type), false);
    typeItem->setExpanded(true);
}

void AlterControlBandsWindow::btnControlScheduleEditClicked()
{
    QTreeWidgetItem* entry = selectedScheduleItem;
    if (!entry || isTypeItem(entry) || !entry->parent())
        return;
    editingSchedule = true;
    const int type = entry->parent()->text(ScheduleTypeID).toInt();
    SetupScheduleUI(enCTRL_SCHEDULE_TYPES(type), true);
    const int row = rowOfId(scheduleTypesModel, type);
    if (row >= 0)
        ui->cbControlScheduleType->setCurrentIndex(row);
    ui->chbControlScheduleEnabled->setChecked(entry->text(Enabled).toInt() != 0);
    switch (type) {
    case CTRL_SCHEDULE_DAILY: {
        const QTime time = QTime::fromString(entry->text(ScheduleTime), QStringLiteral("hh:mm"));
        if (time.isValid())
            ui->teDailyScheduleTime->setTime(time);
        break;
    }
    case CTRL_SCHEDULE_WEEKLY: {
        const int day = entry->text(ScheduleDay).toInt();
        for (QCheckBox* box :
             {ui->chbWeeklyMonday, ui->chbWeeklyTuesday, ui->chbWeeklyWednesday, ui->chbWeeklyThursday,
              ui->chbWeeklyFriday, ui->chbWeeklySaturday, ui->chbWeeklySunday})
            box->setChecked(GetWeekdayNumber(box->text()) == day);
        const QTime time = QTime::fromString(entry->text(ScheduleTime), QStringLiteral("hh:mm"));
        if (time.isValid())
            ui->teWeeklyScheduleTime->setTime(time);
        break;
    }
    case CTRL_SCHEDULE_ONCE_OFF: {
        const QDateTime moment =
            QDateTime::fromString(entry->text(ScheduleTime), QStringLiteral("yyyy-MM-dd hh:mm"));
        if (moment.isValid())
            ui->deOnceOffScheduleTimestamp->setDateTime(moment);
        break;
    }
    default:
        break;
    }
}

void AlterControlBandsWindow::btnControlScheduleEnableDisableClicked()
{
    if (!selectedScheduleItem)
        return;
    selectedScheduleItem->setText(Enabled, selectedScheduleItem->text(Enabled).toInt() == 1
                                               ? QStringLiteral("0")
                                               : QStringLiteral("1"));
    SetupScheduleUI(enCTRL_SCHEDULE_TYPES(chosenScheduleType()), false);
}

void AlterControlBandsWindow::btnControlScheduleDeleteClicked()
{
    if (!selectedScheduleItem)
        return;
    // Deleting an item takes it out of the tree, together with the entries of a type item.
    delete selectedScheduleItem;
    selectedScheduleItem = nullptr;
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

void AlterControlBandsWindow::btnControlScheduleCancelClicked()
{
    showNoChoice(ui->cbControlScheduleType);
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

void AlterControlBandsWindow::twControlScheduleLayoutItemClicked(QTreeWidgetItem* item, int column)
{
    // A click anywhere ends an update, so that Update never writes into another item than the edited one.
    if (editingSchedule)
        leaveScheduleUpdate();
    if (column == Shown) {
        selectedScheduleItem = item;
        ui->btnControlScheduleDelete->setEnabled(true);
        ui->btnControlScheduleCancel->setEnabled(true);
        const bool entry = item->text(Description) == TimeItem;
        ui->btnControlScheduleEdit->setEnabled(entry);
        ui->btnControlScheduleEnableDisable->setEnabled(entry);
    } else {
        ui->btnControlScheduleEdit->setEnabled(false);
        ui->btnControlScheduleDelete->setEnabled(false);
        ui->btnControlScheduleEnableDisable->setEnabled(false);
    }
}

// Notification triggers

void AlterControlBandsWindow::fitNotificationRows()
{
    notificationRows->fit();
    linkedRows->fit();
}

void AlterControlBandsWindow::NotificationsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    QStandardItemModel* fresh = tableToModel(data);
    fresh->setParent(this);
    notificationsFilter.setSourceModel(fresh);
    delete notificationsModel;
    notificationsModel = fresh;
    notificationsFilter.setFilter(QString(), -1);
    QTableView* table = ui->tbControlNotificationsTemplate;
    table->setModel(&notificationsFilter);
    for (int column : {0, 2, 6, 8})
        table->hideColumn(column);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    notificationRows->fit();
}

void AlterControlBandsWindow::edtControlNotifSearchReturnPressed()
{
    notificationsFilter.setFilter(ui->edtControlNotifSearch->text(), -1);
    fitNotificationRows();
}

void AlterControlBandsWindow::btnControlNotifSearchClearClicked()
{
    notificationsFilter.setFilter(QString(), -1);
    ui->edtControlNotifSearch->clear();
    fitNotificationRows();
}

void AlterControlBandsWindow::cbControlNotifOrganisationFilterActivated(QString text)
{
    // The name is matched as it stands, anywhere in the Site column.
    notificationsFilter.setFilter(QRegularExpression::escape(text), 3);
    fitNotificationRows();
}

void AlterControlBandsWindow::btnControlNotifAddClicked()
{
    static const int copiedColumns[] = {0, 1, 3, 4, 5, 7, 9};
    const QModelIndexList selected = ui->tbControlNotificationsTemplate->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    for (const QModelIndex& index : selected) {
        if (linkedNotificationsModel->rowCount() == 0) {
            QStringList titles;
            for (int column : copiedColumns)
                titles.append(notificationsModel->headerData(column, Qt::Horizontal).toString());
            linkedNotificationsModel->setColumnCount(int(std::size(copiedColumns)));
            linkedNotificationsModel->setHorizontalHeaderLabels(titles);
        }
        const int id = index.siblingAtColumn(0).data().toString().toInt();
        for (int row = 0; row < linkedNotificationsModel->rowCount(); ++row) {
            if (linkedNotificationsModel->index(row, 0).data().toString().toInt() == id) {
                Dialogs::information(QStringLiteral("The ") +
                                     linkedNotificationsModel->index(row, 1).data().toString() +
                                     QStringLiteral(" notification is allready added."));
                return;
            }
        }
        QList<QStandardItem*> items;
        for (int column : copiedColumns)
            items.append(new QStandardItem(index.siblingAtColumn(column).data().toString()));
        linkedNotificationsModel->appendRow(items);
        ui->tbControlNotifications->hideColumn(0);
    }
    ui->tbControlNotificationsTemplate->clearSelection();
}

void AlterControlBandsWindow::btnControlNotifRemoveClicked()
{
    QList<int> rows;
    for (const QModelIndex& index : ui->tbControlNotifications->selectionModel()->selectedRows(0))
        rows.append(index.row());
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows))
        linkedNotificationsModel->removeRow(row);
    ui->tbControlNotifications->clearSelection();
}

// Submit

bool AlterControlBandsWindow::formPasses()
{
    const auto refuse = [](const char* text) {
        Dialogs::information(QString::fromUtf8(text));
        return false;
    };
    // Typed text that matches no row is no choice; an edited band's own value that its list lacks is.
    const auto chosenOrBand = [this](const QComboBox* box, const QString& bandValue) {
        return chosenRow(box) >= 0 || (isEdit && !bandValue.isEmpty() && box->currentText() == bandValue);
    };

    if (ui->edtControlTitle->text().isEmpty())
        return refuse("Please fill in a control title.");
    if (chosenRow(ui->cbControlSite) < 0)
        return refuse("Please select a control site.");
    if (chosenRow(ui->cbControlTrigger) < 0)
        return refuse("Please select a control trigger.");
    if (chosenRow(ui->cbControlTarget) < 0)
        return refuse("Please select a cotrol target.");
    if (chosenRow(ui->cbControlType) < 0)
        return refuse("Please select a control type.");
    if (!chosenOrBand(ui->cbControlCommand, bandCommand))
        return refuse("Please select a control command.");
    if (!chosenOrBand(ui->cbControlDevice, bandDevice))
        return refuse("Please select a control device.");
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL &&
        !chosenOrBand(ui->cbControlPeripheral, bandPeripheral))
        return refuse("Please slect a device peripheral.");
    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS && linkedNotificationsModel->rowCount() == 0)
        return refuse("Please select notifications to trigger this control command.");
    if (triggerTypeID == CTRL_TRIGGER_SCHEDULES) {
        QTreeWidget* tree = ui->twControlScheduleLayout;
        if (tree->topLevelItemCount() == 0)
            return refuse("Please add schedules.");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (isTypeItem(*it) && (*it)->childCount() == 0)
                return refuse("Please ensure that each schedule type has schedules listed.");
        }
    }

    const bool commandSets =
        ui->cbControlCommand->currentText().contains(QStringLiteral("SET"), Qt::CaseInsensitive);
    switch (controlTypeID) {
    case CTRL_TYPE_IO:
        if (!ui->rbIOCommandOff->isChecked() && !ui->rbIOCommandOn->isChecked() && commandSets)
            return refuse("Please select an action.");
        break;
    case CTRL_TYPE_CONFIG:
        if (ui->edtConfigCommandData->text().isEmpty() && commandSets)
            return refuse("Please add config command data.");
        break;
    case CTRL_TYPE_TIME:
        if (!ui->rbTimeCommandOff->isChecked() && !ui->rbTimeCommandOn->isChecked())
            return refuse("Please select an action.");
        break;
    case CTRL_TYPE_RF:
        if (ui->edtRFCommandData->text().isEmpty() && commandSets)
            return refuse("Please add RF command data.");
        break;
    case CTRL_TYPE_SUNSYNK_DEYE:
        if (ui->edtSunSynkDeyeCommandData->text().isEmpty() && commandSets)
            return refuse("Please add SunSynk/Deye command data.");
        break;
    default:
        Dialogs::critical(InvalidType);
        ui->swCommandInfo->setEnabled(false);
        return false;
    }
    return true;
}

stCTRL_OBJECT AlterControlBandsWindow::buildRecord() const
{
    stCTRL_OBJECT record;
    record.ControlBand = ui->edtControlTitle->text();
    record.TriggerTypeID = triggerTypeID;
    record.ControlTargetID = controlTargetID;
    if (isEdit)
        record.ControlBandID = controlBandID;
    record.GatewayID = gatewayID;
    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS) {
        for (int row = 0; row < linkedNotificationsModel->rowCount(); ++row) {
            stCTRL_NOTIF_TRIGGER trigger;
            trigger.NotificationBandID = linkedNotificationsModel->index(row, 0).data().toString().toInt();
            record.NotificationTriggers.append(trigger);
        }
    }
    if (triggerTypeID == CTRL_TRIGGER_SCHEDULES) {
        for (QTreeWidgetItemIterator it(ui->twControlScheduleLayout); *it; ++it) {
            const QTreeWidgetItem* typeItem = *it;
            if (!isTypeItem(typeItem))
                continue;
            stCTRL_SCHEDULE_TRIGGER trigger;
            trigger.ScheduleTypeID = typeItem->text(ScheduleTypeID).toInt();
            if (isEdit)
                trigger.ControlScheduleID = typeItem->text(ScheduleID).toInt();
            for (int child = 0; child < typeItem->childCount(); ++child) {
                const QTreeWidgetItem* item = typeItem->child(child);
                const bool enabled = item->text(Enabled).toInt() != 0;
                const int id = isEdit ? item->text(ItemID).toInt() : 0;
                switch (trigger.ScheduleTypeID) {
                case CTRL_SCHEDULE_ONCE_OFF:
                    trigger.OnceOffSchedules.append({item->text(ScheduleTime), enabled, id});
                    break;
                case CTRL_SCHEDULE_DAILY:
                    trigger.DailySchedules.append({item->text(ScheduleTime), enabled, id});
                    break;
                case CTRL_SCHEDULE_WEEKLY:
                    trigger.WeeklySchedules.append(
                        {item->text(ScheduleDay).toInt(), item->text(ScheduleTime), enabled, id});
                    break;
                default:
                    break;
                }
            }
            record.ScheduleTriggers.append(trigger);
        }
    }
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL)
        record.PeripheralHeader.PeripheralID = peripheralID;
    if (controlTargetID == CTRL_TARGET_WSN_DEVICE)
        record.WSNHeader.DeviceID = deviceID;
    return record;
}

void AlterControlBandsWindow::sendRecord(const stCTRL_OBJECT& record, const QString& reason)
{
    ManagementAPIWorker* worker = nullptr;
    QString body;
    switch (controlTypeID) {
    case CTRL_TYPE_IO: {
        stCTRL_IO_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.IOMask = keptIOMask.value_or(ui->sbIOCommandMask->value());
        kind.IOState = ui->rbIOCommandOn->isChecked();
        auto* request = new AlterIOControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setIOObject(kind);
        body = request->toJson();
        delete request;
        worker = alterIOWorker;
        break;
    }
    case CTRL_TYPE_CONFIG: {
        stCTRL_CONF_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui->edtConfigCommandData->text();
        auto* request = new AlterConfigControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setConfObject(kind);
        body = request->toJson();
        delete request;
        worker = alterConfigWorker;
        break;
    }
    case CTRL_TYPE_TIME: {
        stCTRL_TIME_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.IOMask = keptTimeIOMask.value_or(ui->sbTimeCommandMask->value());
        kind.IOState = ui->rbTimeCommandOn->isChecked();
        kind.Timestamp =
            keptTimestamp.value_or(ui->teTimeControlTime->time().toString(QStringLiteral("hh:mm:ss")));
        auto* request = new AlterTimeControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setTimeObject(kind);
        body = request->toJson();
        delete request;
        worker = alterTimeWorker;
        break;
    }
    case CTRL_TYPE_RF: {
        stCTRL_RF_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui->edtRFCommandData->text();
        auto* request = new AlterRFControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setRFObject(kind);
        body = request->toJson();
        delete request;
        worker = alterRFWorker;
        break;
    }
    case CTRL_TYPE_SUNSYNK_DEYE: {
        stCTRL_SUNSYNCDEYE_OBJECT kind;
        static_cast<stCTRL_OBJECT&>(kind) = record;
        kind.ControlCommandID = controlCommandID;
        kind.CommandData = ui->edtSunSynkDeyeCommandData->text();
        auto* request = new AlterSunSynkDeyeControlBandObject(this, isEdit);
        request->setUserEmail(userEmail);
        request->setReason(reason);
        request->setSunSynkDeyeObject(kind);
        body = request->toJson();
        delete request;
        worker = alterSunSynkDeyeWorker;
        break;
    }
    default:
        return;
    }
    saving = true;
    worker->SetRequestData(body);
    worker->SendRequest();
}

void AlterControlBandsWindow::SubmitControlBand()
{
    if (saving)
        return;
    if (!formPasses())
        return;
    QString reason = QStringLiteral("New Control");
    if (isEdit) {
        const std::optional<QString> answer =
            Dialogs::askReason(QStringLiteral("Are you sure you want to update ") +
                               ui->edtControlTitle->text() + QStringLiteral(" control?\r\nReason:"));
        if (!answer)
            return;
        reason = *answer;
    }
    sendRecord(buildRecord(), reason);
}
