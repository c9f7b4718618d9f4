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
