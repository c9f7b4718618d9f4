/*
 * Builds the column layouts that list workers read replies with: one ten-column layout for the
 * full control-band list and six two-column id-and-name layouts for the lookup lists. Each layout
 * is a function-local static. It is built on its first call and then returned by reference, so
 * every worker asking for the same list shares one copy.
 */
#include "api/workers/controlbands/ControlBandTables.h"

const TableLayout& ControlBandsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("ControlBandID"), CellKind::Integer},
        {QStringLiteral("ControlTypeID"), CellKind::Integer},
        {QStringLiteral("ControlBand"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text},
        {QStringLiteral("TargetDevice"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("TargetType"), CellKind::Text},
        {QStringLiteral("ControlType"), CellKind::Text},
        {QStringLiteral("TriggerType"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}

namespace {

// Builds an id-and-name layout whose id column is Integer32, not the Integer kind the band list
// uses for its ids; both keys are read as Latin-1 text.
TableLayout idAndName(const char* idKey, const char* nameKey)
{
    return TableLayout{
        {{QString::fromLatin1(idKey), CellKind::Integer32}, {QString::fromLatin1(nameKey), CellKind::Text}}};
}

} // namespace

namespace ControlLookupTables {

const TableLayout& commands()
{
    static const TableLayout layout = idAndName("ControlCommandID", "ControlCommand");
    return layout;
}
const TableLayout& peripherals()
{
    static const TableLayout layout = idAndName("ControlPeripheralID", "Peripheral");
    return layout;
}
const TableLayout& scheduleTypes()
{
    static const TableLayout layout = idAndName("ScheduleTypeID", "ScheduleType");
    return layout;
}
const TableLayout& targets()
{
    static const TableLayout layout = idAndName("ControlTargetID", "ControlTarget");
    return layout;
}
const TableLayout& triggers()
{
    static const TableLayout layout = idAndName("TriggerTypeID", "TriggerType");
    return layout;
}
const TableLayout& types()
{
    // Its id key, ControlTypeID, is also the title of the band list's second column.
    static const TableLayout layout = idAndName("ControlTypeID", "ControlType");
    return layout;
}

} // namespace ControlLookupTables
