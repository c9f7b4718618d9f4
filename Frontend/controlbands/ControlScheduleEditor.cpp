/*
 * Edits the band's schedule triggers as a two-level tree. Each schedule type (once-off, daily,
 * weekly) has a type item, marked by TypeItem in the Description column and holding the type's ID.
 * Each time entry is a child marked by TimeItem. The type list comes from the schedule types
 * worker into the type combo, and the chosen type picks the page of ui.pages whose values Add
 * turns into entries. Edit loads a selected entry for Update, which rewrites that same item;
 * editingSchedule and selectedScheduleItem carry this state between clicks, and any tree click
 * ends it. scheduleFault and scheduleTriggers read the tree back for the save.
 */
#include "Frontend/controlbands/ControlScheduleEditor.h"

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "Frontend/controlbands/ControlBandLists.h"
#include "api/HttpWorker.h"
#include "api/workers/controlbands/ControlLookupWorkers.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"
#include "common/Outcomes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <utility>

namespace {

using namespace ControlBandDisplay;
using namespace ControlBandLists;

const QString InvalidType = QStringLiteral("An invalid type was received.");

// Type items are told apart from entries only by their Description text.
bool isTypeItem(const QTreeWidgetItem* item)
{
    return item->text(Description) == TypeItem;
}

} // namespace

ControlScheduleEditor::ControlScheduleEditor(const Widgets& widgets, QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , scheduleTypesWorker(new GetControlScheduleTypesWorker(this))
    , scheduleTypesModel(new QStandardItemModel(this))
{
    connect(scheduleTypesWorker, &GetControlScheduleTypesWorker::AllControlScheduleTypesReady, this,
            &ControlScheduleEditor::ScheduleTypesReady);
    connect(scheduleTypesWorker, &ManagementAPIWorker::WorkerError, this,
            &ControlScheduleEditor::WorkerError);
}

ControlScheduleEditor::~ControlScheduleEditor() = default;

void ControlScheduleEditor::requestScheduleTypes()
{
    // A reply still pending from an earlier request is dropped, so the combo fills only from the
    // newest list.
    scheduleTypesWorker->transport()->dropPending();
    scheduleTypesWorker->SendRequest();
}

void ControlScheduleEditor::ScheduleTypesReady(bool status, TableData data)
{
    // A failed list leaves the combo's model as it was and shows the failure.
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    replaceComboModel(ui.scheduleType, scheduleTypesModel, data, this);
}

void ControlScheduleEditor::showSchedules(const QList<stCTRL_SCHEDULE_TRIGGER>& triggers)
{
    // These are the same label texts that Add matches type items by.
    ScheduleLabels labels;
    labels.onceOff = onceOffLabel;
    labels.daily = dailyLabel;
    labels.weekly = weeklyLabel;
    fillScheduleTree(ui.tree, triggers, labels);
}

QString ControlScheduleEditor::GetWeekdayName(int day)
{
    return weekdayName(day);
}

int ControlScheduleEditor::GetWeekdayNumber(const QString& weekday)
{
    // Day names are compared with weekdayName for days 1 to 7; a text that matches none, such as a
    // box label spelled differently, gives 0.
    for (int day = 1; day <= 7; ++day) {
        if (weekdayName(day) == weekday)
            return day;
    }
    return 0;
}

QString ControlScheduleEditor::GetScheduleType(enSCHEDULE_ITEM item)
{
    // Only the two enum values map to a text; any other value gives an empty string.
    switch (item) {
    case SCHEDULE_ITEM_TYPE:
        return TypeItem;
    case SCHEDULE_ITEM_TIME:
        return TimeItem;
    }
    return QString();
}

enSCHEDULE_ITEM ControlScheduleEditor::GetScheduleItem(const QString& str)
{
    // Any text other than TimeItem, the empty string included, counts as a type item.
    return str == TimeItem ? SCHEDULE_ITEM_TIME : SCHEDULE_ITEM_TYPE;
}

int ControlScheduleEditor::chosenScheduleType() const
{
    return idAt(scheduleTypesModel, chosenRow(ui.scheduleType));
}

void ControlScheduleEditor::leaveScheduleUpdate()
{
    // Undoes what an update locks: the type box and enabled box become usable again, enabled is
    // checked for new entries and the button reads Add.
    ui.scheduleType->setEnabled(true);
    ui.enabled->setEnabled(true);
    ui.enabled->setChecked(true);
    ui.create->setText(QStringLiteral("Add"));
    editingSchedule = false;
}

void ControlScheduleEditor::SetupScheduleUI(enCTRL_SCHEDULE_TYPES type, bool editSchedule)
{
    // A valid type always leaves the pages and the create button usable. An unknown type disables
    // only the pages after the popup, leaving the create button and the selection buttons as they
    // were.
    ui.pages->setEnabled(true);
    ui.create->setEnabled(true);
    switch (type) {
    case CTRL_SCHEDULE_ONCE_OFF:
        ui.pages->setCurrentIndex(0);
        // Choosing once-off resets its date-time to now; the daily and weekly pages keep their
        // last times.
        ui.onceOff->setDateTime(QDateTime::currentDateTime());
        break;
    case CTRL_SCHEDULE_DAILY:
        ui.pages->setCurrentIndex(1);
        break;
    case CTRL_SCHEDULE_WEEKLY:
        ui.pages->setCurrentIndex(2);
        break;
    default:
        new InfoPopupWidget(nullptr, InvalidType);
        ui.pages->setEnabled(false);
        return;
    }
    // A page change drops the tree selection and disables the buttons that act on it.
    ui.tree->clearSelection();
    ui.remove->setEnabled(false);
    ui.edit->setEnabled(false);
    ui.cancel->setEnabled(false);
    ui.enableDisable->setEnabled(false);
    if (editSchedule) {
        ui.scheduleType->setEnabled(false);
        ui.enabled->setEnabled(false);
        ui.create->setText(QStringLiteral("Update"));
        editingSchedule = true;
    } else {
        leaveScheduleUpdate();
    }
}

void ControlScheduleEditor::cbControlScheduleTypeActivated(int index)
{
    // Activating a type in the combo always starts a fresh Add, even during an update.
    SetupScheduleUI(scheduleTypeOf(idAt(scheduleTypesModel, index)), false);
}

void ControlScheduleEditor::btnControlScheduleCreateClicked()
{
    // shown is the tree text, value the stored ScheduleTime text, and day the weekday number,
    // which only weekly entries use.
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
        const QDateTime moment = ui.onceOff->dateTime();
        // The stored form yyyy-MM-dd hh:mm is the one Edit parses back into the once-off page.
        entries.append({moment.toString(QStringLiteral("dddd MMM d yyyy hh:mm")),
                        moment.toString(QStringLiteral("yyyy-MM-dd hh:mm"))});
        break;
    }
    case CTRL_SCHEDULE_DAILY: {
        name = dailyLabel;
        const QString time = ui.daily->time().toString(QStringLiteral("hh:mm"));
        entries.append({time, time});
        break;
    }
    case CTRL_SCHEDULE_WEEKLY: {
        name = weeklyLabel;
        const QString time = ui.weekly->time().toString(QStringLiteral("hh:mm"));
        // Adds one entry per checked weekday; each shows the day name with the time and stores the
        // time and day number.
        for (QCheckBox* box : std::as_const(ui.weekdays)) {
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

    // The type item is found by its shown name, not its ID, so a type item whose text differs from
    // these labels is not matched and a second one is created.
    QTreeWidgetItem* typeItem = nullptr;
    for (QTreeWidgetItemIterator it(ui.tree); *it; ++it) {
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
    // A type without an item gets one before its entries are added.
    if (!typeItem) {
        typeItem = new QTreeWidgetItem(ui.tree);
        typeItem->setText(Shown, name);
        typeItem->setText(Description, TypeItem);
        typeItem->setText(ScheduleTypeID, QString::number(type));
    }

    // Duplicates are found by shown text within the type. The first one returns at once, so weekly
    // entries added before it stay and those after it are dropped.
    for (const Entry& entry : std::as_const(entries)) {
        for (int child = 0; child < typeItem->childCount(); ++child) {
            if (typeItem->child(child)->text(Shown) == entry.shown) {
                Dialogs::information(QStringLiteral("The timestamp is allready assigned to the ") + name +
                                     QStringLiteral(" schedule."));
                typeItem->setExpanded(true);
                return;
            }
        }
        // An update rewrites the selected item in place and adds nothing; an add creates a new
        // child.
        QTreeWidgetItem* item = editingSchedule ? selectedScheduleItem : new QTreeWidgetItem;
        item->setText(Description, TimeItem);
        item->setText(Shown, entry.shown);
        item->setText(ScheduleTime, entry.value);
        item->setText(Enabled, ui.enabled->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Only weekly entries get a ScheduleDay. ItemID is not written here, so an updated item
        // keeps its ID and a new one reads back as 0.
        if (type == CTRL_SCHEDULE_WEEKLY)
            item->setText(ScheduleDay, QString::number(entry.day));
        if (!editingSchedule)
            typeItem->addChild(item);
    }
    // A finished update returns the form to Add mode on the same type's page.
    if (editingSchedule)
        SetupScheduleUI(scheduleTypeOf(type), false);
    typeItem->setExpanded(true);
}

void ControlScheduleEditor::btnControlScheduleEditClicked()
{
    QTreeWidgetItem* entry = selectedScheduleItem;
    // Only a time entry under a type item can be edited; anything else returns with no change.
    if (!entry || isTypeItem(entry) || !entry->parent())
        return;
    editingSchedule = true;
    // The type comes from the parent's ScheduleTypeID, and the combo moves to its row only when
    // the type list contains it.
    const int type = entry->parent()->text(ScheduleTypeID).toInt();
    SetupScheduleUI(scheduleTypeOf(type), true);
    const int row = rowOfId(scheduleTypesModel, type);
    if (row >= 0)
        ui.scheduleType->setCurrentIndex(row);
    // Values load after SetupScheduleUI, so the entry's stored moment overwrites the reset of the
    // once-off page to now. A stored text that does not parse leaves the page's current value.
    ui.enabled->setChecked(entry->text(Enabled).toInt() != 0);
    switch (type) {
    case CTRL_SCHEDULE_DAILY: {
        const QTime time = QTime::fromString(entry->text(ScheduleTime), QStringLiteral("hh:mm"));
        if (time.isValid())
            ui.daily->setTime(time);
        break;
    }
    case CTRL_SCHEDULE_WEEKLY: {
        const int day = entry->text(ScheduleDay).toInt();
        for (QCheckBox* box : std::as_const(ui.weekdays))
            box->setChecked(GetWeekdayNumber(box->text()) == day);
        const QTime time = QTime::fromString(entry->text(ScheduleTime), QStringLiteral("hh:mm"));
        if (time.isValid())
            ui.weekly->setTime(time);
        break;
    }
    case CTRL_SCHEDULE_ONCE_OFF: {
        const QDateTime moment =
            QDateTime::fromString(entry->text(ScheduleTime), QStringLiteral("yyyy-MM-dd hh:mm"));
        if (moment.isValid())
            ui.onceOff->setDateTime(moment);
        break;
    }
    default:
        break;
    }
}

void ControlScheduleEditor::btnControlScheduleEnableDisableClicked()
{
    if (!selectedScheduleItem)
        return;
    // Toggles the Enabled text between 1 and 0; any value other than 1, an empty text included,
    // becomes 1.
    selectedScheduleItem->setText(Enabled, selectedScheduleItem->text(Enabled).toInt() == 1
                                               ? QStringLiteral("0")
                                               : QStringLiteral("1"));
    // Running setup again on the chosen type disables the selection buttons, so the next action
    // needs a fresh click.
    SetupScheduleUI(scheduleTypeOf(chosenScheduleType()), false);
}

void ControlScheduleEditor::btnControlScheduleDeleteClicked()
{
    if (!selectedScheduleItem)
        return;
    // Deleting an item takes it out of the tree, together with the entries of a type item.
    delete selectedScheduleItem;
    // The pointer is cleared because its item is gone; setup then falls back to the once-off page.
    selectedScheduleItem = nullptr;
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

void ControlScheduleEditor::btnControlScheduleCancelClicked()
{
    // Cancel clears the type choice and falls back to the once-off page in Add mode.
    showNoChoice(ui.scheduleType);
    SetupScheduleUI(CTRL_SCHEDULE_ONCE_OFF, false);
}

void ControlScheduleEditor::twControlScheduleLayoutItemClicked(QTreeWidgetItem* item, int column)
{
    // A click anywhere ends an update, so that Update never writes into another item than the edited one.
    if (editingSchedule)
        leaveScheduleUpdate();
    // Only a click in the Shown column selects an item. Clicks in other columns disable the
    // buttons but keep the earlier selectedScheduleItem.
    if (column == Shown) {
        selectedScheduleItem = item;
        ui.remove->setEnabled(true);
        ui.cancel->setEnabled(true);
        // Edit and enable/disable apply only to time entries, while remove also takes a type item.
        const bool entry = item->text(Description) == TimeItem;
        ui.edit->setEnabled(entry);
        ui.enableDisable->setEnabled(entry);
    } else {
        ui.edit->setEnabled(false);
        ui.remove->setEnabled(false);
        ui.enableDisable->setEnabled(false);
    }
}

QString ControlScheduleEditor::scheduleFault() const
{
    // The save needs at least one type item, each with at least one entry; an empty string means
    // the tree passes.
    if (ui.tree->topLevelItemCount() == 0)
        return QStringLiteral("Please add schedules.");
    for (QTreeWidgetItemIterator it(ui.tree); *it; ++it) {
        if (isTypeItem(*it) && (*it)->childCount() == 0)
            return QStringLiteral("Please ensure that each schedule type has schedules listed.");
    }
    return QString();
}

QList<stCTRL_SCHEDULE_TRIGGER> ControlScheduleEditor::scheduleTriggers(bool withIds) const
{
    QList<stCTRL_SCHEDULE_TRIGGER> triggers;
    for (QTreeWidgetItemIterator it(ui.tree); *it; ++it) {
        const QTreeWidgetItem* typeItem = *it;
        if (!isTypeItem(typeItem))
            continue;
        stCTRL_SCHEDULE_TRIGGER trigger;
        trigger.ScheduleTypeID = typeItem->text(ScheduleTypeID).toInt();
        // withIds adds the stored schedule and item IDs; items that never had them read as 0.
        if (withIds)
            trigger.ControlScheduleID = typeItem->text(ScheduleID).toInt();
        for (int child = 0; child < typeItem->childCount(); ++child) {
            const QTreeWidgetItem* item = typeItem->child(child);
            const bool enabled = item->text(Enabled).toInt() != 0;
            const int id = withIds ? item->text(ItemID).toInt() : 0;
            // Each entry goes into its parent type's list. Entries under an unknown type ID are
            // dropped, but their type item still yields a trigger.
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
        triggers.append(trigger);
    }
    return triggers;
}
