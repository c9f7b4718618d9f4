/*
 * Builds the column layouts of the report, frequency and bot lists. Each function keeps its
 * TableLayout in a function-local static, built on the first call and returned by reference after
 * that, so every caller shares one instance. An entry pairs a name with a CellKind that states how
 * that column is read. Every list here starts with an Integer id column except BotParametersTable,
 * whose first column is a text code.
 */
#include "api/workers/services/ServiceTables.h"

const TableLayout& ServicesTable::layout()
{
    // Organisation is the only column here given a third string, "Site/Parent". IsEnabled is read
    // as a Boolean, while RunType, HourOfDayToRun and LastRunTime stay text.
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
    // These are the ServicesTable columns without HourOfDayToRun and Organisation, in the same
    // order.
    static const TableLayout layout{{
        {QStringLiteral("ServiceGroupID"), CellKind::Integer},
        {QStringLiteral("GroupName"), CellKind::Text},
        {QStringLiteral("RunType"), CellKind::Text},
        {QStringLiteral("LastRunTime"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    }};
    return layout;
}

const TableLayout& FrequencyTypesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("FrequencyTypeID"), CellKind::Integer},
        {QStringLiteral("Type"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& BotCategoriesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("CategoryID"), CellKind::Integer},
        {QStringLiteral("Category"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& BotsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("BotID"), CellKind::Integer},
        {QStringLiteral("Bot"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& BotParametersTable::layout()
{
    // IsRequired is shown as the server sends it: a text is copied, a flag or number gives nothing.
    static const TableLayout layout{{
        {QStringLiteral("ParameterCode"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("IsRequired"), CellKind::Text},
        {QStringLiteral("DefaultValue"), CellKind::Text},
        {QStringLiteral("UnitOfMeasurementID"), CellKind::Integer},
    }};
    return layout;
}
