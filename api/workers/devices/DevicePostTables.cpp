/*
 * Defines the two post-table layouts, each built once on its first call and shared by reference.
 * Every column is Text, including the times.
 */
#include "api/workers/devices/DevicePostTables.h"

const TableLayout& LatestPostTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("Parameter"), CellKind::Text},
        {QStringLiteral("Unit"), CellKind::Text},
        {QStringLiteral("Formula"), CellKind::Text},
        {QStringLiteral("LatestValue"), CellKind::Text},
        {QStringLiteral("MostRecentPost"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& ParameterPostsTable::layout()
{
    // Each row is one post. ServerTime and TimeDifference sit beside PostTime.
    static const TableLayout layout{{
        {QStringLiteral("Parameter"), CellKind::Text},
        {QStringLiteral("Value"), CellKind::Text},
        {QStringLiteral("Unit"), CellKind::Text},
        {QStringLiteral("PostTime"), CellKind::Text},
        {QStringLiteral("ServerTime"), CellKind::Text},
        {QStringLiteral("TimeDifference"), CellKind::Text},
    }};
    return layout;
}
