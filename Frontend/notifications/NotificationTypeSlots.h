#pragma once

#include "api/TableData.h"

#include <QString>

#include <array>

class QCheckBox;

// The three notification types of every band page: records 1 to 3 of the type list, in that order,
// shown as three check boxes. A list of fewer records leaves the later slots without a record: their
// id is empty, their box hidden, and no band matches them.
struct NotificationTypeSlots {
    struct Slot {
        QString id;
        QString name;
    };
    std::array<Slot, 3> entries;

    static NotificationTypeSlots fromTable(const TableData& data);

    // Captions the boxes with the types' names and hides the boxes of slots without a record.
    void label(const std::array<QCheckBox*, 3>& boxes) const;
    // The slot (0 to 2) whose id is the type id; -1 when none is.
    int slotOf(int notificationTypeID) const;
    // Checks the box of the band's type; none when its type is in no slot.
    void check(const std::array<QCheckBox*, 3>& boxes, int notificationTypeID) const;
};
