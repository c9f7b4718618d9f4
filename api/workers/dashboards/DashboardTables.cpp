/*
 * Defines the eight-column layout of the dashboard-group list. It is built once on first call and
 * shared by reference.
 */
#include "api/workers/dashboards/DashboardTables.h"

const TableLayout& DashboardGroupsTable::layout()
{
    // Of these columns, only Organisation gives a third value, "Site".
    static const TableLayout layout{{
        {QStringLiteral("DashboardGroupID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("ContactPerson"), CellKind::Text},
        {QStringLiteral("TotalDevices"), CellKind::Integer},
        {QStringLiteral("TotalUsers"), CellKind::Integer},
        {QStringLiteral("IsMain"), CellKind::Boolean},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}
