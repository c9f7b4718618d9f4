#pragma once

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "Frontend/controlbands/ControlCommandEditor.h"
#include "Frontend/controlbands/ControlNotificationsEditor.h"
#include "Frontend/controlbands/ControlScheduleEditor.h"
#include "api/TableData.h"
#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QString>
#include <QWidget>

#include <memory>

class GetControlBandDetailWorker;
class GetControlCommandsWorker;
class GetControlDevicesInOrganisationWorker;
class GetControlGatewaysInOrganisationWorker;
class GetControlPeripheralsWorker;
class GetControlTargetsWorker;
class GetControlTriggersWorker;
class GetControlTypesWorker;
class GetOrganisationsWorker;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterControlBandsWindow;
}

// The page that creates, edits or shows one control band. Four lookups (triggers, sites, targets,
// types) gate the loading of an existing band; choices in the form request what depends on them
// (devices or gateways of a site, peripherals, template commands) and switch the command and trigger
// pages. The schedule, notification trigger and command parts of the form have editors of their own.
class AlterControlBandsWindow : public QWidget
{
    Q_OBJECT
public:
    AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isEdit, bool isView, int controlBandID,
                            int controlTypeID, QString jwt);
    ~AlterControlBandsWindow() override;

    // Run by the list window's Action button: checks the form, asks for the reason of an edit and sends.
    void SubmitControlBand();

signals:
    void ActionComplete();

public slots:
    // The slots of the schedule, notification trigger and command parts forward to their editors.
    void ClearCommandsUI();
    void GetControlDevicesAndPeripherals(int organisationID, enCTRL_TARGETS target);
    void GetControlCommands(int controlTargetID, int controlTypeID);
    void SetupScheduleUI(enCTRL_SCHEDULE_TYPES type, bool editSchedule)
    {
        schedule->SetupScheduleUI(type, editSchedule);
    }
    QString GetWeekdayName(int day) { return ControlScheduleEditor::GetWeekdayName(day); }
    int GetWeekdayNumber(QString weekday) { return ControlScheduleEditor::GetWeekdayNumber(weekday); }
    QString GetScheduleType(enSCHEDULE_ITEM item) { return ControlScheduleEditor::GetScheduleType(item); }
    enSCHEDULE_ITEM GetScheduleItem(QString str) { return ControlScheduleEditor::GetScheduleItem(str); }
    void SetupTriggerUI(enCTRL_TRIGGER_TYPES trigger);
    void SetupCommandInfoUI(enCTRL_TYPES type) { commands->SetupCommandInfoUI(type); }
    void CheckEditInformationReady();
    void ShowControlBandDetails(stCTRL_OBJECT controlObject);
    void cbControlTriggerActivated(int index);
    void cbControlSiteActivated(int index);
    void cbControlTargetActivated(int index);
    void cbControlTypeActivated(int index);
    void cbControlCommandActivated(int index);
    void cbControlDeviceActivated(int index);
    void cbControlPeripheralActivated(int index);
    void cbControlScheduleTypeActivated(int index) { schedule->cbControlScheduleTypeActivated(index); }
    void btnControlScheduleCreateClicked() { schedule->btnControlScheduleCreateClicked(); }
    void btnControlScheduleEditClicked() { schedule->btnControlScheduleEditClicked(); }
    void btnControlScheduleDeleteClicked() { schedule->btnControlScheduleDeleteClicked(); }
    void twControlScheduleLayoutItemClicked(QTreeWidgetItem* item, int column)
    {
        schedule->twControlScheduleLayoutItemClicked(item, column);
    }
    void btnControlScheduleCancelClicked() { schedule->btnControlScheduleCancelClicked(); }
    void btnControlScheduleEnableDisableClicked() { schedule->btnControlScheduleEnableDisableClicked(); }
    void edtControlNotifSearchReturnPressed() { notifications->edtControlNotifSearchReturnPressed(); }
    void btnControlNotifSearchClearClicked() { notifications->btnControlNotifSearchClearClicked(); }
    void cbControlNotifOrganisationFilterActivated(QString text)
    {
        notifications->cbControlNotifOrganisationFilterActivated(text);
    }
    void btnControlNotifAddClicked() { notifications->btnControlNotifAddClicked(); }
    void btnControlNotifRemoveClicked() { notifications->btnControlNotifRemoveClicked(); }

private:
    void showWorkerError(QString error);
    void DetailsError(QString msg);
    void AlterFinished(bool status, QString message);
    void TriggersReady(bool status, TableData data);
    void SitesReady(bool status, TableData data);
    void TargetsReady(bool status, TableData data);
    void TypesReady(bool status, TableData data);
    void DevicesReady(bool status, TableData data);
    void PeripheralsReady(bool status, TableData data);
    void CommandsReady(bool status, TableData data);
    void IODetailsReady(bool status, stCTRL_IO_OBJECT record, QString msg);
    void ConfDetailsReady(bool status, stCTRL_CONF_OBJECT record, QString msg);
    void RFDetailsReady(bool status, stCTRL_RF_OBJECT record, QString msg);
    void TimeDetailsReady(bool status, stCTRL_TIME_OBJECT record, QString msg);
    void SunSynkDeyeDetailsReady(bool status, stCTRL_SUNSYNCDEYE_OBJECT record, QString msg);

    // The kind step every kind shares: the command text, locked.
    void showCommand(int controlCommandID, const QString& controlCommand);
    // Forgets the chosen device (or gateway), and the chosen command: what a new site, target or type
    // no longer fits.
    void clearDeviceChoice();
    void clearCommandChoice();
    // The checks of the submit in their order; false once one has failed and shown its message.
    bool formPasses();
    stCTRL_OBJECT buildRecord() const;

    std::unique_ptr<Ui::AlterControlBandsWindow> ui;
    GetControlTriggersWorker* controlTriggersWorker = nullptr;
    GetOrganisationsWorker* organisationsWorker = nullptr;
    GetControlTargetsWorker* controlTargetsWorker = nullptr;
    GetControlTypesWorker* controlTypesWorker = nullptr;
    GetControlDevicesInOrganisationWorker* controlDevicesWorker = nullptr;
    GetControlGatewaysInOrganisationWorker* controlGatewaysWorker = nullptr;
    GetControlPeripheralsWorker* peripheralsWorker = nullptr;
    GetControlCommandsWorker* commandsWorker = nullptr;
    GetControlBandDetailWorker* detailWorker = nullptr;
    QStandardItemModel* triggersModel = nullptr;
    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* targetsModel = nullptr;
    QStandardItemModel* typesModel = nullptr;
    QStandardItemModel* devicesModel = nullptr;
    QStandardItemModel* peripheralsModel = nullptr;
    QStandardItemModel* commandsModel = nullptr;
    QString userEmail;
    bool isEdit = false;
    int controlBandID = 0;
    int triggerTypeID = 0;
    int controlTargetID = 0;
    int controlTypeID = 0;
    int organisationID = 0;
    QString gatewayID;
    QString deviceID;
    int controlCommandID = 0;
    int peripheralID = 0;
    int requestsSent = 0;
    int repliesReceived = 0;

    // What an edited band shows that its lists may lack: its command, and its device and peripheral
    // until the user chooses others. Such a value passes the checks and goes back with the band's id.
    QString bandCommand;
    QString bandDevice;
    QString bandPeripheral;
    // A create or edit is out: further submits send nothing.
    bool saving = false;
    ControlNotificationsEditor* notifications = nullptr;
    ControlCommandEditor* commands = nullptr;
    ControlScheduleEditor* schedule = nullptr;
};
