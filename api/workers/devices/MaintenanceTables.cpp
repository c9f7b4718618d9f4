/*
 * Builds the column layouts of the maintenance lists and of a parameter's posts; each is a
 * function-local static, made on its first call and returned by reference, so every caller shares
 * one table.
 */
#include "api/workers/devices/MaintenanceTables.h"

// Ids are read only from whole numbers inside the 32-bit range: the page takes them back as int, and
// an id it cannot take back is never sent.

const TableLayout& DeviceMaintenanceTable::layout()
{
    // Only the id is a number; the schedule's dates, times, frequency, weekday and day of month
    // are all kept as text.
    static const TableLayout layout{{
        {QStringLiteral("DeviceMaintenanceID"), CellKind::Integer32},
        {QStringLiteral("StartDate"), CellKind::Text},
        {QStringLiteral("EndDate"), CellKind::Text},
        {QStringLiteral("StartTime"), CellKind::Text},
        {QStringLiteral("EndTime"), CellKind::Text},
        {QStringLiteral("Frequency"), CellKind::Text},
        {QStringLiteral("DayOfWeek"), CellKind::Text},
        {QStringLiteral("DateOfMonth"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& MaintenanceFrequenciesTable::layout()
{
    // An id and its name; the frequency id keeps to the same 32-bit rule as the other ids.
    static const TableLayout layout{{
        {QStringLiteral("DeviceMaintenanceFrequencyID"), CellKind::Integer32},
        {QStringLiteral("DeviceMaintenanceFrequencyName"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& DaysOfWeekTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("DayOfWeekID"), CellKind::Integer32},
        {QStringLiteral("Day"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& IgnoreSchedulesTable::layout()
{
    // Start and end time stamps stay text; nothing here parses them into dates.
    static const TableLayout layout{{
        {QStringLiteral("IgnoreScheduleID"), CellKind::Integer32},
        {QStringLiteral("StartTimestamp"), CellKind::Text},
        {QStringLiteral("EndTimestamp"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& ParameterDataTable::layout()
{
    // Value is a Text column like the other three; no column in this layout is Integer32 or
    // Coordinate.
    static const TableLayout layout{{
        {QStringLiteral("Timestamp"), CellKind::Text},
        {QStringLiteral("Parameter"), CellKind::Text},
        {QStringLiteral("Value"), CellKind::Text},
        {QStringLiteral("Unit"), CellKind::Text},
    }};
    return layout;
}
