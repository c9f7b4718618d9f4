/*
 * Turns a band's stored triggers into what the band form shows. fillScheduleTree builds a
 * two-level tree. Each schedule trigger gets one top item, marked "Type" in Description and
 * carrying its type and schedule ids in hidden columns. Under it sits one "Time" child per entry,
 * holding a machine-readable time, day, enabled flag and id beside the text the user sees. The
 * reading helpers accept two text forms each, and anything they cannot read shows as empty.
 * notificationTriggersToModel lays the notification triggers out as a table model.
 */
#include "Frontend/controlbands/ControlBandDisplay.h"

#include "ui_AlterControlBandsWindow.h"

#include "common/PageLayout.h"

#include <QDateTime>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTime>
#include <QTreeWidget>

namespace {

// Timestamps come from the server in ISO 8601 and from the schedule editor as "yyyy-MM-dd hh:mm".
QDateTime readTimestamp(const QString& text)
{
    // The ISO form (date and time joined by 'T') is tried first. A space-separated editor
    // timestamp fails it and falls through to the second pattern; text matching neither gives an
    // invalid QDateTime.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
    return moment;
}

// Hours and minutes, seconds optional.
QTime readTime(const QString& text)
{
    // The seconds form is tried first because the whole text must match a pattern: "07:15:00" is
    // read here, "07:15" by the fallback.
    QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("hh:mm"));
    return time;
}

QString timeText(const QString& text)
{
    const QTime time = readTime(text);
    // Both "07:15:00" and "07:15" give "07:15"; unreadable text gives an empty string.
    return time.isValid() ? time.toString(QStringLiteral("hh:mm")) : QString();
}

QString enabledText(bool enabled)
{
    return enabled ? QStringLiteral("1") : QStringLiteral("0");
}

// Adds one entry child under a type item, with the enabled flag as "1" or "0" text and the id as
// decimal text for readers of the tree to parse back.
QTreeWidgetItem* entryItem(QTreeWidgetItem* parent, const QString& shown, const QString& value, bool enabled,
                           int id)
{
    using namespace ControlBandDisplay;
    auto* item = new QTreeWidgetItem(parent);
    item->setText(Shown, shown);
    item->setText(Description, TimeItem);
    item->setText(ScheduleTime, value);
    item->setText(Enabled, enabledText(enabled));
    item->setText(ItemID, QString::number(id));
    return item;
}

} // namespace

QWidget* createControlBandForm(QWidget* parent)
{
    // setupUi makes every widget a child of window, so they outlive the local Ui object; the
    // caller reaches them only through the widget tree.
    auto* window = new QWidget(parent);
    Ui::AlterControlBandsWindow form;
    form.setupUi(window);
    return window;
}

namespace ControlBandDisplay {

void setupScheduleHeader(QTreeWidget* tree)
{
    // The eight titles follow the order of ScheduleColumn, so each enum value names its own
    // column.
    tree->setHeaderLabels({QStringLiteral("Schedules:"), QStringLiteral("Description:"),
                           QStringLiteral("Schedule Type ID:"), QStringLiteral("Schedule Time:"),
                           QStringLiteral("Schedule Day:"), QStringLiteral("Enabled:"),
                           QStringLiteral("ScheduleID:"), QStringLiteral("ItemID:")});
    PageLayout::hideAndStretch(tree->header(),
                               {Description, ScheduleTypeID, ScheduleTime, ScheduleDay, ScheduleID, ItemID});
}

QString weekdayName(int day)
{
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (day < 1 || day > 7)
        return QStringLiteral("Error");
    // day - 1 maps the 1-based day onto the array, so 1 gives "Sunday" and 7 gives "Saturday".
    return QString::fromLatin1(names[day - 1]);
}

void fillScheduleTree(QTreeWidget* tree, const QList<stCTRL_SCHEDULE_TRIGGER>& triggers,
                      const ScheduleLabels& labels)
{
    for (const stCTRL_SCHEDULE_TRIGGER& trigger : triggers) {
        // The item is created with the tree as parent, so it is already in the tree before its
        // type is checked; the continue below leaves it there without texts or children.
        auto* typeItem = new QTreeWidgetItem(tree);
        switch (trigger.ScheduleTypeID) {
        case CTRL_SCHEDULE_ONCE_OFF:
            typeItem->setText(Shown, labels.onceOff);
            break;
        case CTRL_SCHEDULE_DAILY:
            typeItem->setText(Shown, labels.daily);
            break;
        case CTRL_SCHEDULE_WEEKLY:
            typeItem->setText(Shown, labels.weekly);
            break;
        default:
            continue;
        }
        typeItem->setText(Description, TypeItem);
        typeItem->setText(ScheduleTypeID, QString::number(trigger.ScheduleTypeID));
        typeItem->setText(ScheduleID, QString::number(trigger.ControlScheduleID));

        switch (trigger.ScheduleTypeID) {
        case CTRL_SCHEDULE_ONCE_OFF:
            for (const stCTRL_ONCEOFF_SCHEDULE& entry : trigger.OnceOffSchedules) {
                // The shown text spells out the weekday and month name. ScheduleTime holds the
                // "yyyy-MM-dd hh:mm" form, which readTimestamp accepts back.
                const QDateTime moment = readTimestamp(entry.Timestamp);
                entryItem(typeItem,
                          moment.isValid() ? moment.toString(QStringLiteral("dddd MMM d yyyy hh:mm"))
                                           : QString(),
                          moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString(),
                          entry.IsEnabled, entry.OnceOffScheduleID);
            }
            break;
        case CTRL_SCHEDULE_DAILY:
            // Daily entries show the raw TimeOfDay and store the hh:mm form; weekly entries below
            // do the reverse.
            for (const stCTRL_DAILY_SCHEDULE& entry : trigger.DailySchedules)
                entryItem(typeItem, entry.TimeOfDay, timeText(entry.TimeOfDay), entry.IsEnabled,
                          entry.DailyScheduleID);
            break;
        case CTRL_SCHEDULE_WEEKLY:
            for (const stCTRL_WEEKLY_SCHEDULE& entry : trigger.WeeklySchedules) {
                const QString time = timeText(entry.TimeOfDay);
                // Day 2 with "07:15:00" shows "Monday 07:15". An unreadable time blanks the shown
                // text whatever the day, and a day outside 1..7 shows "Error".
                QTreeWidgetItem* item = entryItem(
                    typeItem, time.isEmpty() ? QString() : weekdayName(entry.Day) + QLatin1Char(' ') + time,
                    entry.TimeOfDay, entry.IsEnabled, entry.WeeklyScheduleID);
                item->setText(ScheduleDay, QString::number(entry.Day));
            }
            break;
        default:
            break;
        }
    }
}

} // namespace ControlBandDisplay

QStandardItemModel* notificationTriggersToModel(const QList<stCTRL_NOTIF_TRIGGER>& triggers)
{
    const stCTRL_NOTIF_TRIGGER_KEYS keys;
    // The row count is set up front and each cell is filled with setItem. IsEnabled becomes "True"
    // or "False".
    auto* model = new QStandardItemModel(int(triggers.size()), 7);
    model->setHorizontalHeaderLabels({keys.NotificationBandID, keys.Title, keys.Organisation, keys.Hysteresis,
                                      keys.Ignore, keys.NotificationType, keys.IsEnabled});
    for (int row = 0; row < triggers.size(); ++row) {
        const stCTRL_NOTIF_TRIGGER& trigger = triggers.at(row);
        const QStringList texts{QString::number(trigger.NotificationBandID),
                                trigger.Title,
                                trigger.Organisation,
                                QString::number(trigger.Hysteresis),
                                QString::number(trigger.Ignore),
                                trigger.NotificationType,
                                trigger.IsEnabled ? QStringLiteral("True") : QStringLiteral("False")};
        for (int column = 0; column < texts.size(); ++column)
            model->setItem(row, column, new QStandardItem(texts.at(column)));
    }
    return model;
}
