#pragma once

#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QList>
#include <QString>

class QStandardItemModel;
class QTreeWidget;
class QWidget;

// A new widget holding the band form as designed, nothing changed.
QWidget* createControlBandForm(QWidget* parent = nullptr);

// How a band's triggers are shown on the band form (the editor and the review page's panels).
namespace ControlBandDisplay {

// Columns of the schedule tree; only Shown and Enabled are seen.
enum ScheduleColumn {
    Shown,
    Description,
    ScheduleTypeID,
    ScheduleTime,
    ScheduleDay,
    Enabled,
    ScheduleID,
    ItemID
};

inline const QString TypeItem = QStringLiteral("Type");
inline const QString TimeItem = QStringLiteral("Time");

struct ScheduleLabels {
    QString onceOff = QStringLiteral("Once-Off");
    QString daily = QStringLiteral("Daily");
    QString weekly = QStringLiteral("Weekly");
};

// The eight column titles, sections stretched, every column but Shown and Enabled hidden.
void setupScheduleHeader(QTreeWidget* tree);

// 1 "Sunday" .. 7 "Saturday"; "Error" for any other number.
QString weekdayName(int day);

// Appends one type item per schedule trigger (an empty one for a type other than 1 to 3) with one child
// per entry of the list of its type. Texts that cannot be read as a date or time are left empty.
void fillScheduleTree(QTreeWidget* tree, const QList<stCTRL_SCHEDULE_TRIGGER>& triggers,
                      const ScheduleLabels& labels = ScheduleLabels());

} // namespace ControlBandDisplay

// A new model without parent of the linked notification bands: seven titled columns, one row per
// trigger. Column 0 (NotificationBandID) is for the caller to hide.
QStandardItemModel* notificationTriggersToModel(const QList<stCTRL_NOTIF_TRIGGER>& triggers);
