/*
 * Builds a copy of the band form as a display panel with its input groups disabled, and fills it
 * from a stored band. The constructor hands the widgets it will write to fresh, so clear can
 * restore them before the next band. ShowControlBandDetails fills the general fields and picks the
 * trigger and command pages, and each showKind overload fills the command page of one kind.
 * LazyControlBandPanel gives LazyFormPanel a factory for these panels and a height worked out
 * once.
 */
#include "Frontend/controlbands/ControlBandPanel.h"

#include "ui_AlterControlBandsWindow.h"

#include "common/Dialogs.h"
#include "common/PageLayout.h"

#include <QDateTime>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Writes into the box's edit field instead of selecting a row, so a name missing from the box's
// list can still be shown.
void showText(QComboBox* box, const QString& text)
{
    box->setEditText(text);
}

} // namespace

int commandPageOf(int controlTypeID)
{
    // The pages of swCommandInfo are not in type order: IO 0, time 1, config 2, RF 3, SunSynk/Deye
    // 4. A result of -1 tells the caller that no page fits.
    switch (controlTypeID) {
    case CTRL_TYPE_IO:
        return 0;
    case CTRL_TYPE_CONFIG:
        return 2;
    case CTRL_TYPE_TIME:
        return 1;
    case CTRL_TYPE_RF:
        return 3;
    case CTRL_TYPE_SUNSYNK_DEYE:
        return 4;
    default:
        return -1;
    }
}

ControlBandPanel::ControlBandPanel()
    : panel(new QWidget)
    , ui(std::make_unique<Ui::AlterControlBandsWindow>())
{
    ui->setupUi(panel);
    ui->gbControlBandsControlInfo->setEnabled(false);
    ui->gbControlCommandInfo->setEnabled(false);
    ui->gbWeeklyScheduleDays->setEnabled(false);
    ui->groupBox->setEnabled(false);
    ui->swTriggerInfo->setCurrentIndex(0);
    ControlBandDisplay::setupScheduleHeader(ui->twControlScheduleLayout);
    // These are the widgets that ShowControlBandDetails and showKind write. The notifications
    // table and the schedule tree are reset by clear itself.
    fresh.keep({ui->edtControlTitle,
                ui->cbControlTrigger,
                ui->cbControlDevice,
                ui->cbControlPeripheral,
                ui->swTriggerInfo,
                ui->swScheduleInfo,
                ui->deOnceOffScheduleTimestamp,
                ui->cbControlSite,
                ui->cbControlTarget,
                ui->cbControlType,
                ui->swCommandInfo,
                ui->cbControlCommand,
                ui->sbIOCommandMask,
                ui->rbIOCommandOn,
                ui->rbIOCommandOff,
                ui->edtConfigCommandData,
                ui->sbTimeCommandMask,
                ui->rbTimeCommandOn,
                ui->rbTimeCommandOff,
                ui->teTimeControlTime,
                ui->edtRFCommandData,
                ui->edtSunSynkDeyeCommandData});
    // Saved for clearTable in clear, so the table's header gets back its starting stretch setting.
    freshNotificationsStretch = ui->tbControlNotifications->horizontalHeader()->stretchLastSection();
    PageLayout::fitPage(panel);
}

ControlBandPanel::~ControlBandPanel()
{
    // Once the panel widget has a parent, Qt deletes it with that parent; deleting it here as well
    // would free it twice.
    if (panel && !panel->parent())
        delete panel;
}

void ControlBandPanel::clear()
{
    fresh.restore();
    clearTable(ui->tbControlNotifications, freshNotificationsStretch);
    // Scroll positions are reset along with the items, so the next band's tree opens at the top.
    ui->twControlScheduleLayout->verticalScrollBar()->setValue(0);
    ui->twControlScheduleLayout->horizontalScrollBar()->setValue(0);
    ui->twControlScheduleLayout->clear();
}

void ControlBandPanel::ShowControlBandDetails(const stCTRL_OBJECT& record,
                                              const ControlBandDisplay::ScheduleLabels& labels,
                                              bool reportInvalidType)
{
    ui->edtControlTitle->setText(record.ControlBand);
    showText(ui->cbControlTrigger, record.TriggerType);
    // The device box shows the WSN device's name for a WSN device target and the gateway's name
    // for any other target.
    showText(ui->cbControlDevice,
             record.ControlTargetID == CTRL_TARGET_WSN_DEVICE ? record.WSNHeader.Name : record.GatewayName);
    showText(ui->cbControlPeripheral, record.PeripheralHeader.Peripheral);

    switch (record.TriggerTypeID) {
    case CTRL_TRIGGER_NONE:
        // With no trigger, the trigger page is disabled and left on its current page.
        ui->swTriggerInfo->setEnabled(false);
        break;
    case CTRL_TRIGGER_NOTIFICATIONS: {
        ui->swTriggerInfo->setCurrentIndex(0);
        QStandardItemModel* linked = notificationTriggersToModel(record.NotificationTriggers);
        // The table owns its model: a panel's model lives as long as the panel.
        linked->setParent(ui->tbControlNotifications);
        ui->tbControlNotifications->setModel(linked);
        PageLayout::hideAndStretch(ui->tbControlNotifications->horizontalHeader(), {0});
        break;
    }
    case CTRL_TRIGGER_SCHEDULES:
        ui->swTriggerInfo->setCurrentIndex(1);
        ui->swScheduleInfo->setCurrentIndex(0);
        // The once-off picker is set to the current time rather than to a stored value.
        ui->deOnceOffScheduleTimestamp->setDateTime(QDateTime::currentDateTime());
        ControlBandDisplay::fillScheduleTree(ui->twControlScheduleLayout, record.ScheduleTriggers, labels);
        break;
    default:
        break;
    }

    showText(ui->cbControlSite, record.Organisation);
    showText(ui->cbControlTarget, record.ControlTarget);
    showText(ui->cbControlType, record.ControlType);

    const int page = commandPageOf(record.ControlTypeID);
    // An unknown type returns before swCommandInfo is enabled, so no command page shows;
    // reportInvalidType decides only whether the user is told.
    if (page < 0) {
        if (reportInvalidType)
            Dialogs::critical(QStringLiteral("An invalid type was received."));
        return;
    }
    ui->swCommandInfo->setEnabled(true);
    ui->swCommandInfo->setCurrentIndex(page);
}

void ControlBandPanel::showKind(const stCTRL_IO_OBJECT& record)
{
    showText(ui->cbControlCommand, record.ControlCommand);
    ui->sbIOCommandMask->setValue(record.IOMask);
    // Both buttons are set from the one flag, so exactly one of On and Off ends up checked.
    ui->rbIOCommandOn->setChecked(record.IOState);
    ui->rbIOCommandOff->setChecked(!record.IOState);
}

void ControlBandPanel::showKind(const stCTRL_CONF_OBJECT& record)
{
    showText(ui->cbControlCommand, record.ControlCommand);
    ui->edtConfigCommandData->setText(record.CommandData);
}

void ControlBandPanel::showKind(const stCTRL_TIME_OBJECT& record)
{
    showText(ui->cbControlCommand, record.ControlCommand);
    ui->sbTimeCommandMask->setValue(record.IOMask);
    ui->rbTimeCommandOn->setChecked(record.IOState);
    ui->rbTimeCommandOff->setChecked(!record.IOState);
    // The time is read only in the hh:mm:ss form.
    ui->teTimeControlTime->setTime(QTime::fromString(record.Timestamp, QStringLiteral("hh:mm:ss")));
}

void ControlBandPanel::showKind(const stCTRL_RF_OBJECT& record)
{
    showText(ui->cbControlCommand, record.ControlCommand);
    ui->edtRFCommandData->setText(record.CommandData);
}

void ControlBandPanel::showKind(const stCTRL_SUNSYNCDEYE_OBJECT& record)
{
    showText(ui->cbControlCommand, record.ControlCommand);
    ui->edtSunSynkDeyeCommandData->setText(record.CommandData);
}

LazyControlBandPanel::LazyControlBandPanel(QWidget* parent)
    : LazyFormPanel([] { return std::make_unique<ControlBandPanel>(); },
                    [] {
                        // This is a function-local static, so heightOf runs on the first
                        // construction only and every later LazyControlBandPanel reuses that
                        // height.
                        static const int height =
                            heightOf([] { return std::make_unique<ControlBandPanel>(); });
                        return height;
                    }(),
                    parent)
{
}
