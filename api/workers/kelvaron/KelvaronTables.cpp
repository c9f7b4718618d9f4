/*
 * Builds the Kelvaron device list's twelve-column layout once, as a function-local static returned
 * by reference.
 */
#include "api/workers/kelvaron/KelvaronTables.h"

const TableLayout& KelvaronTable::layout()
{
    // Organisation alone carries a third entry, "Site"; BatteryQTY is the one Integer32 column and
    // the last four columns are Boolean flags.
    static const TableLayout layout{{
        {QStringLiteral("DeviceUID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("FriendlyName"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Type"), CellKind::Text},
        {QStringLiteral("BatteryType"), CellKind::Text},
        {QStringLiteral("BatteryQTY"), CellKind::Integer32},
        {QStringLiteral("OccupancyLevel"), CellKind::Text},
        {QStringLiteral("ControlEnabled"), CellKind::Boolean},
        {QStringLiteral("ActiveSubscription"), CellKind::Boolean},
        {QStringLiteral("SetupComplete"), CellKind::Boolean},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}
