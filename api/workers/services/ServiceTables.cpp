#include "api/workers/services/ServiceTables.h"

const TableLayout& ServicesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("ServiceGroupID"), CellKind::Integer},
        {QStringLiteral("GroupName"), CellKind::Text},
        {QStringLiteral("RunType"), CellKind::Text},
        {QStringLiteral("HourOfDayToRun"), CellKind::Text},
        {QStringLiteral("LastRunTime"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site/Parent")},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}

const TableLayout& SiteServicesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("ServiceGroupID"), CellKind::Integer},
        {QStringLiteral("GroupName"), CellKind::Text},
        {QStringLiteral("RunType"), CellKind::Text},
        {QStringLiteral("LastRunTime"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}
