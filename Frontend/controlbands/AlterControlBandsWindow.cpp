/*
 * Runs the form that creates, edits or only views a control band. The constructor creates the
 * lookup workers and three helper editors, for schedules, notifications and command data. It then
 * sends four lookups and counts them in requestsSent. Each successful lookup fills its combo and
 * counts a reply. In edit mode, once all four have replied, the band's details are fetched, shown
 * and locked. Site, target and type choices cascade: each clears the dependent device and command
 * choices and requests fresh lists, dropping any still pending. On submit, formPasses checks the
 * form and the command editor builds and sends the request, while the saving flag blocks a second
 * send.
 */
#include "Frontend/controlbands/AlterControlBandsWindow.h"

#include "ui_AlterControlBandsWindow.h"

#include "Frontend/controlbands/ControlBandLists.h"
#include "api/HttpWorker.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/objects/devices/GetDevicesInOrganisationObject.h"
#include "api/workers/controlbands/ControlLookupWorkers.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "api/workers/devices/GetControlDevicesInOrganisationWorker.h"
#include "api/workers/devices/GetControlGatewaysInOrganisationWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"
#include "common/Outcomes.h"

#include <QStandardItemModel>

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using namespace ControlBandDisplay;
using namespace ControlBandLists;

// Scans column 0 for an exact text match and returns the first matching row. For example, "G7" in
// the rows "G1", "G7" gives 1. It returns -1 when nothing matches or the model is empty.
int rowOfText(const QStandardItemModel* model, const QString& id)
{
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == id)
            return row;
    }
    return -1;
}

// Returns an empty string for a null model or an out-of-range row, so callers get a blank value
// rather than reading an invalid index.
QString textAt(const QStandardItemModel* model, int row, int column)
{
    if (!model || row < 0 || row >= model->rowCount())
        return QString();
    return model->index(row, column).data().toString();
}

// A negative row shows an empty choice instead of leaving the box on whatever it showed before.
void selectRow(QComboBox* box, int row)
{
    if (row >= 0)
        box->setCurrentIndex(row);
    else
        showNoChoice(box);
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
    controlDevicesWorker = new GetControlDevicesInOrganisationWorker(this);
    controlGatewaysWorker = new GetControlGatewaysInOrganisationWorker(this);
    peripheralsWorker = new GetControlPeripheralsWorker(this);
    commandsWorker = new GetControlCommandsWorker(this);
    // The detail worker is built once, for the control type passed in. Edit mode later locks the
    // type combo.
    detailWorker = new GetControlBandDetailWorker(this, controlTypeOf(controlTypeID));
    schedule = new ControlScheduleEditor(
        {ui->twControlScheduleLayout,
         ui->cbControlScheduleType,
         ui->chbControlScheduleEnabled,
         ui->swScheduleInfo,
         ui->deOnceOffScheduleTimestamp,
         ui->teDailyScheduleTime,
         ui->teWeeklyScheduleTime,
         {ui->chbWeeklyMonday, ui->chbWeeklyTuesday, ui->chbWeeklyWednesday, ui->chbWeeklyThursday,
          ui->chbWeeklyFriday, ui->chbWeeklySaturday, ui->chbWeeklySunday},
         ui->btnControlScheduleCreate,
         ui->btnControlScheduleEdit,
         ui->btnControlScheduleDelete,
         ui->btnControlScheduleCancel,
         ui->btnControlScheduleEnableDisable},
        this);
    notifications = new ControlNotificationsEditor(
        {ui->edtControlNotifSearch, ui->btnControlNotifSearchClear, ui->cbControlNotifOrganisationFilter,
         ui->tbControlNotificationsTemplate, ui->btnControlNotifAdd, ui->tbControlNotifications,
         ui->btnControlNotifRemove},
        jwt, this);
    commands = new ControlCommandEditor({ui->swCommandInfo, ui->sbIOCommandMask, ui->rbIOCommandOff,
                                         ui->rbIOCommandOn, ui->edtConfigCommandData, ui->edtRFCommandData,
                                         ui->teTimeControlTime, ui->sbTimeCommandMask, ui->rbTimeCommandOff,
                                         ui->rbTimeCommandOn, ui->edtSunSynkDeyeCommandData},
                                        isEdit, this);

    // All nine workers report transport errors through the same handler.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             controlTriggersWorker, organisationsWorker, controlTargetsWorker, controlTypesWorker,
             controlDevicesWorker, controlGatewaysWorker, peripheralsWorker, commandsWorker, detailWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &AlterControlBandsWindow::showWorkerError);
    connect(schedule, &ControlScheduleEditor::WorkerError, this, &AlterControlBandsWindow::showWorkerError);
    connect(notifications, &ControlNotificationsEditor::WorkerError, this,
            &AlterControlBandsWindow::showWorkerError);
    connect(commands, &ControlCommandEditor::WorkerError, this, &AlterControlBandsWindow::showWorkerError);
    // A save that failed in transport may be sent again.
    connect(commands, &ControlCommandEditor::WorkerError, this, [this] { saving = false; });

    connect(controlTriggersWorker, &GetControlTriggersWorker::AllControlTriggersReady, this,
            &AlterControlBandsWindow::TriggersReady);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &AlterControlBandsWindow::SitesReady);
    connect(controlTargetsWorker, &GetControlTargetsWorker::AllControlTargetsReady, this,
            &AlterControlBandsWindow::TargetsReady);
    connect(controlTypesWorker, &GetControlTypesWorker::AllControlTypesReady, this,
            &AlterControlBandsWindow::TypesReady);
    // The device worker and the gateway worker both fill the single device combo. Which one is
    // asked depends on the target.
    connect(controlDevicesWorker, &GetControlDevicesInOrganisationWorker::AllControlDevicesInOrgReady, this,
            &AlterControlBandsWindow::DevicesReady);
    connect(controlGatewaysWorker, &GetControlGatewaysInOrganisationWorker::AllControlGatewaysInOrgReady,
            this, &AlterControlBandsWindow::DevicesReady);
    connect(peripheralsWorker, &GetControlPeripheralsWorker::AllControlPeriphReady, this,
            &AlterControlBandsWindow::PeripheralsReady);
    connect(commandsWorker, &GetControlCommandsWorker::AllControlCommandsReady, this,
            &AlterControlBandsWindow::CommandsReady);
    connect(commands, &ControlCommandEditor::ControlBandAltered, this,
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

    // This picks the activated(int) overload. Qt emits activated only for a user's choice, not for
    // setCurrentIndex, so the selectRow calls in ShowControlBandDetails do not start the cascade.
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

    // The models must exist before ClearCommandsUI below, which clears three of them.
    triggersModel = new QStandardItemModel(this);
    sitesModel = new QStandardItemModel(this);
    targetsModel = new QStandardItemModel(this);
    typesModel = new QStandardItemModel(this);
    devicesModel = new QStandardItemModel(this);
    peripheralsModel = new QStandardItemModel(this);
    commandsModel = new QStandardItemModel(this);

    // Typed text is never a new row.
    for (QComboBox* box : {ui->cbControlTrigger, ui->cbControlSite, ui->cbControlTarget, ui->cbControlType,
                           ui->cbControlCommand, ui->cbControlDevice, ui->cbControlPeripheral,
                           ui->cbControlScheduleType, ui->cbControlNotifOrganisationFilter})
        box->setInsertPolicy(QComboBox::NoInsert);

    this->userEmail = std::move(userEmail);
    this->controlBandID = controlBandID;
    this->isEdit = isEdit;

    // View mode applies only to an existing band. It disables the editable group boxes, and isView
    // is not kept.
    if (isEdit && isView) {
        ui->gbControlBandsControlInfo->setEnabled(false);
        ui->gbControlCommandInfo->setEnabled(false);
        ui->gbWeeklyScheduleDays->setEnabled(false);
        ui->groupBox->setEnabled(false);
    }

    // The dependent combos start disabled. Choosing a site, target and type enables them.
    ClearCommandsUI();
    ui->swTriggerInfo->setEnabled(false);
    ui->swTriggerInfo->setCurrentIndex(0);
    setupScheduleHeader(ui->twControlScheduleLayout);

    // Only these four lookups are counted. Device, peripheral and command lists are requested
    // later and never hold back the details request.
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
    // The view lets go of the notifications editor's filter, a plain member of the editor, before it goes.
    ui->tbControlNotificationsTemplate->setModel(nullptr);
}

// Lookups and the gate

void AlterControlBandsWindow::TriggersReady(bool status, TableData data)
{
    // A failed lookup shows its failure and counts no reply. The counts then stay unequal, so the
    // details of an edited band are not requested.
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
    // The notifications editor uses the same site model for its organisation filter.
    replaceComboModel(ui->cbControlSite, sitesModel, data, this);
    notifications->setSites(sitesModel);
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

void AlterControlBandsWindow::DevicesReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // Outside edit mode the refreshed list is left with no special selection.
    replaceComboModel(ui->cbControlDevice, devicesModel, data, this);
    if (!isEdit)
        return;
    // A WSN device target looks up the device id; other targets look up the gateway id. For
    // example, deviceID "D12" at row 3 selects row 3. An empty key or no match leaves the band's
    // own name as the edit text.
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
    // Matching is by numeric id. If the id is not in the list, the band's peripheral name is shown
    // as the edit text.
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
    // An empty command list disables the combo. A non-empty list does not enable it here, because
    // callers enable the combo before they send the request.
    if (commandsModel->rowCount() == 0)
        ui->cbControlCommand->setEnabled(false);
}

void AlterControlBandsWindow::CheckEditInformationReady()
{
    // This is called after each of the four lookups. With three of four replies in, it waits; the
    // fourth reply sends the details request. When creating a band it never sends.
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
    SetupTriggerUI(triggerTypeOf(triggerTypeID));
}

void AlterControlBandsWindow::SetupTriggerUI(enCTRL_TRIGGER_TYPES trigger)
{
    // Page 0 of the trigger stack holds the notifications and page 1 holds the schedules. Each
    // page asks its editor for fresh data when chosen.
    switch (trigger) {
    case CTRL_TRIGGER_NONE:
        ui->swTriggerInfo->setEnabled(false);
        break;
    case CTRL_TRIGGER_NOTIFICATIONS:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(0);
        notifications->requestNotifications();
        break;
    case CTRL_TRIGGER_SCHEDULES:
        ui->swTriggerInfo->setEnabled(true);
        ui->swTriggerInfo->setCurrentIndex(1);
        SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
        ui->swScheduleInfo->setEnabled(false);
        schedule->requestScheduleTypes();
        break;
    }
}

void AlterControlBandsWindow::clearDeviceChoice()
{
    // The band's stored device and gateway are cleared as well, so formPasses can no longer accept
    // an earlier band's name as the device.
    deviceID.clear();
    gatewayID.clear();
    bandDevice.clear();
    showNoChoice(ui->cbControlDevice);
}

void AlterControlBandsWindow::clearCommandChoice()
{
    // Clearing bandCommand likewise removes the fallback that formPasses allows for an edited
    // band's command.
    controlCommandID = 0;
    bandCommand.clear();
    showNoChoice(ui->cbControlCommand);
}

void AlterControlBandsWindow::cbControlSiteActivated(int index)
{
    organisationID = idAt(sitesModel, index);
    clearDeviceChoice();
    ui->cbControlDevice->setEnabled(false);
    // Devices depend on both site and target. With no target yet, the device combo stays disabled
    // until a target is chosen.
    if (controlTargetID != 0) {
        ui->cbControlDevice->setEnabled(true);
        GetControlDevicesAndPeripherals(organisationID, controlTargetOf(controlTargetID));
    }
}

void AlterControlBandsWindow::cbControlTargetActivated(int index)
{
    controlTargetID = idAt(targetsModel, index);
    // The current type is read from its combo so that commands can be requested for the new target
    // and type pair. For example, with site 5 and no type chosen, commands stay disabled and only
    // the devices for site 5 are requested.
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
        GetControlDevicesAndPeripherals(organisationID, controlTargetOf(controlTargetID));
    }
}

void AlterControlBandsWindow::cbControlTypeActivated(int index)
{
    controlTypeID = idAt(typesModel, index);
    controlTargetID = idAt(targetsModel, chosenRow(ui->cbControlTarget));
    clearCommandChoice();
    // The type changes the command list only once a target is known. The command-data page follows
    // the type whether or not a target is chosen.
    if (controlTargetID != 0) {
        ui->cbControlCommand->setEnabled(true);
        GetControlCommands(controlTargetID, controlTypeID);
    }
    SetupCommandInfoUI(controlTypeOf(controlTypeID));
}

void AlterControlBandsWindow::cbControlCommandActivated(int index)
{
    controlCommandID = idAt(commandsModel, index);
}

void AlterControlBandsWindow::cbControlPeripheralActivated(int index)
{
    peripheralID = idAt(peripheralsModel, index);
    // A real choice ends the fallback to the band's own peripheral name.
    bandPeripheral.clear();
}

void AlterControlBandsWindow::cbControlDeviceActivated(int index)
{
    // Any index outside the loaded list is ignored, and the earlier ids are kept.
    if (index < 0 || index >= devicesModel->rowCount())
        return;
    switch (controlTargetID) {
    // For gateway targets, column 0 of the row is the gateway id.
    case CTRL_TARGET_GATEWAY:
    case CTRL_TARGET_GATEWAY_PERIPHERAL:
        gatewayID = textAt(devicesModel, index, 0);
        bandDevice.clear();
        break;
    case CTRL_TARGET_WSN_DEVICE:
        // For WSN devices, column 0 is the device id and column 2 is its gateway's id; both are
        // sent with the band.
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
    // The peripheral combo is enabled only for gateway-peripheral targets, and only that target
    // also asks for peripherals.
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
    // A reply for an earlier target and type pair is dropped, so it cannot fill the combo after
    // the new request.
    commandsWorker->transport()->dropPending();
    GetControlCommandsObject request;
    request.setTargetAndType(controlTargetID, controlTypeID);
    commandsWorker->SetRequestData(request.toJson());
    commandsWorker->SendRequest();
}

void AlterControlBandsWindow::ClearCommandsUI()
{
    // This resets the dependent part of the form: it disables the combos, returns the command-data
    // page to 0 and empties the command, device and peripheral lists.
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
    // The flag is cleared on both outcomes, so a refused save can be submitted again.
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
    // The lookup lists stay filled, but no band data is shown.
    Dialogs::critical(msg);
}

// Showing a band

void AlterControlBandsWindow::ShowControlBandDetails(stCTRL_OBJECT controlObject)
{
    // Trigger, target and type are selected and then locked. Site, device and peripheral stay
    // changeable.
    ui->edtControlTitle->setText(controlObject.ControlBand);

    // The member ids are set from the record and not from the combos, so they hold even when a row
    // is missing and selectRow shows no choice.
    selectRow(ui->cbControlTrigger, rowOfId(triggersModel, controlObject.TriggerTypeID));
    ui->cbControlTrigger->setEnabled(false);
    triggerTypeID = controlObject.TriggerTypeID;
    SetupTriggerUI(triggerTypeOf(triggerTypeID));

    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS)
        notifications->showLinked(controlObject.NotificationTriggers);
    else if (triggerTypeID == CTRL_TRIGGER_SCHEDULES)
        schedule->showSchedules(controlObject.ScheduleTriggers);

    selectRow(ui->cbControlSite, rowOfId(sitesModel, controlObject.OrganisationID));
    organisationID = controlObject.OrganisationID;

    selectRow(ui->cbControlTarget, rowOfId(targetsModel, controlObject.ControlTargetID));
    ui->cbControlTarget->setEnabled(false);
    controlTargetID = controlObject.ControlTargetID;

    selectRow(ui->cbControlType, rowOfId(typesModel, controlObject.ControlTypeID));
    ui->cbControlType->setEnabled(false);
    controlTypeID = controlObject.ControlTypeID;
    SetupCommandInfoUI(controlTypeOf(controlTypeID));

    // Every band carries a gateway id and name. For a WSN device target, bandDevice is then
    // replaced with the device's name.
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

    // Fetching the lists last lets DevicesReady and PeripheralsReady find the ids set above and
    // reselect them.
    GetControlDevicesAndPeripherals(organisationID, controlTargetOf(controlTargetID));
}

void AlterControlBandsWindow::showCommand(int commandID, const QString& controlCommand)
{
    // Keeping the command text in bandCommand lets formPasses accept the edited band's command
    // even if it is not a row in the list.
    bandCommand = controlCommand;
    ui->cbControlCommand->setEditText(controlCommand);
    ui->cbControlCommand->setEnabled(false);
    controlCommandID = commandID;
}

void AlterControlBandsWindow::IODetailsReady(bool, stCTRL_IO_OBJECT record, QString)
{
    // All five detail handlers follow the same three steps and ignore the reply's status and
    // message arguments.
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    commands->showCommandData(record);
}

void AlterControlBandsWindow::ConfDetailsReady(bool, stCTRL_CONF_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    commands->showCommandData(record);
}

void AlterControlBandsWindow::RFDetailsReady(bool, stCTRL_RF_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    commands->showCommandData(record);
}

void AlterControlBandsWindow::TimeDetailsReady(bool, stCTRL_TIME_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    commands->showCommandData(record);
}

void AlterControlBandsWindow::SunSynkDeyeDetailsReady(bool, stCTRL_SUNSYNCDEYE_OBJECT record, QString)
{
    ShowControlBandDetails(record);
    showCommand(record.ControlCommandID, record.ControlCommand);
    commands->showCommandData(record);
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
        // An edited band's device "Pump A" that is missing from the list passes while the box
        // still reads "Pump A". Typing "Pump B", or creating a new band, needs a real row.
        return chosenRow(box) >= 0 || (isEdit && !bandValue.isEmpty() && box->currentText() == bandValue);
    };

    // Checks run in form order, and only the first failure is reported.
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
    // A peripheral is required only for gateway-peripheral targets.
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL &&
        !chosenOrBand(ui->cbControlPeripheral, bandPeripheral))
        return refuse("Please slect a device peripheral.");
    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS && notifications->linkedCount() == 0)
        return refuse("Please select notifications to trigger this control command.");
    // The schedule editor supplies its own message. An empty message means the schedules pass.
    if (triggerTypeID == CTRL_TRIGGER_SCHEDULES) {
        const QString fault = schedule->scheduleFault();
        if (!fault.isEmpty()) {
            Dialogs::information(fault);
            return false;
        }
    }

    // A command whose text contains "SET", in any case, for example "Set Output", is passed to the
    // command editor as one that sets a value.
    const bool commandSets =
        ui->cbControlCommand->currentText().contains(QStringLiteral("SET"), Qt::CaseInsensitive);
    return commands->commandPasses(controlTypeID, commandSets);
}

stCTRL_OBJECT AlterControlBandsWindow::buildRecord() const
{
    // Only the fields that belong to the chosen trigger and target are filled. The band id is sent
    // only when editing. The command-specific data is added later by the command editor.
    stCTRL_OBJECT record;
    record.ControlBand = ui->edtControlTitle->text();
    record.TriggerTypeID = triggerTypeID;
    record.ControlTargetID = controlTargetID;
    if (isEdit)
        record.ControlBandID = controlBandID;
    record.GatewayID = gatewayID;
    if (triggerTypeID == CTRL_TRIGGER_NOTIFICATIONS)
        record.NotificationTriggers = notifications->notificationTriggers();
    if (triggerTypeID == CTRL_TRIGGER_SCHEDULES)
        record.ScheduleTriggers = schedule->scheduleTriggers(isEdit);
    if (controlTargetID == CTRL_TARGET_GATEWAY_PERIPHERAL)
        record.PeripheralHeader.PeripheralID = peripheralID;
    if (controlTargetID == CTRL_TARGET_WSN_DEVICE)
        record.WSNHeader.DeviceID = deviceID;
    return record;
}

void AlterControlBandsWindow::SubmitControlBand()
{
    // While a save is outstanding, further submits are ignored.
    if (saving)
        return;
    if (!formPasses())
        return;
    // A new band is sent with a fixed reason. An edit asks the user for one, and cancelling that
    // dialog returns without sending anything and without setting saving.
    QString reason = QStringLiteral("New Control");
    if (isEdit) {
        const std::optional<QString> answer =
            Dialogs::askReason(QStringLiteral("Are you sure you want to update ") +
                               ui->edtControlTitle->text() + QStringLiteral(" control?\r\nReason:"));
        if (!answer)
            return;
        reason = *answer;
    }
    ManagementAPIWorker* worker =
        commands->prepareRequest(controlTypeID, buildRecord(), controlCommandID, userEmail, reason);
    // If the command editor returns no worker, nothing is sent and saving stays false.
    if (!worker)
        return;
    // The flag is set before sending. AlterFinished or a command-editor error clears it.
    saving = true;
    worker->SendRequest();
}
