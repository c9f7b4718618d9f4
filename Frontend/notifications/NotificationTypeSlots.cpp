/*
 * Maps records 1 to 3 of the type list onto three slots and uses them for the three type check
 * boxes: fromTable fills the slots once, label captions the boxes, and check ticks the box that
 * slotOf finds for a band.
 */
#include "Frontend/notifications/NotificationTypeSlots.h"

#include <QCheckBox>

NotificationTypeSlots NotificationTypeSlots::fromTable(const TableData& data)
{
    NotificationTypeSlots types;
    for (int k = 0; k < 3; ++k) {
        // Slot k reads row k+1; without data or without that row, this slot and the ones after it
        // keep empty ids.
        if (!data || data->size() <= k + 1)
            break;
        const QList<QString>& row = data->at(k + 1);
        types.entries[k] = {row.value(0), row.value(1)};
    }
    return types;
}

void NotificationTypeSlots::label(const std::array<QCheckBox*, 3>& boxes) const
{
    for (int k = 0; k < 3; ++k) {
        boxes[k]->setText(entries[k].name);
        boxes[k]->setVisible(!entries[k].id.isEmpty());
    }
}

int NotificationTypeSlots::slotOf(int notificationTypeID) const
{
    for (int k = 0; k < 3; ++k) {
        if (!entries[k].id.isEmpty() && entries[k].id.toInt() == notificationTypeID)
            return k;
    }
    return -1;
}

void NotificationTypeSlots::check(const std::array<QCheckBox*, 3>& boxes, int notificationTypeID) const
{
    const int match = slotOf(notificationTypeID);
    if (match >= 0)
        boxes[match]->setChecked(true);
}
