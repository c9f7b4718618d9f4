/*
 * Builds the column layouts of the Kelvaron lookup lists, the setup devices, the latest settings
 * post and the area search; each is a function-local static made on its first call and returned by
 * reference.
 */
#include "api/workers/kelvaron/KelvaronLookupTables.h"

const TableLayout& InverterTypesTable::layout()
{
    // Each of the three lookups is an Integer32 id followed by its Text name.
    static const TableLayout layout{{
        {QStringLiteral("KelvaronTypeID"), CellKind::Integer32},
        {QStringLiteral("KelvaronType"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& BatteryTypesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("BatteryTypeID"), CellKind::Integer32},
        {QStringLiteral("BatteryType"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& OccupancyLevelsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("OccupancyLevelID"), CellKind::Integer32},
        {QStringLiteral("OccupancyLevel"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& SetupDevicesTable::layout()
{
    // Only OrganisationID is Integer32 here; DeviceID and LoadsheddingAreaID are Text, and both
    // coordinates use the Coordinate kind.
    static const TableLayout layout{{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("OrganisationID"), CellKind::Integer32},
        {QStringLiteral("Organisation"), CellKind::Text},
        {QStringLiteral("LoadsheddingAreaID"), CellKind::Text},
        {QStringLiteral("LoadsheddingArea"), CellKind::Text},
        {QStringLiteral("Latitude"), CellKind::Coordinate},
        {QStringLiteral("Longitude"), CellKind::Coordinate},
    }};
    return layout;
}

const TableLayout& KelvaronLatestPostTable::layout()
{
    // All six columns are Text, the latest and desired values included; no cell here is read as a
    // number.
    static const TableLayout layout{{
        {QStringLiteral("ParameterName"), CellKind::Text},
        {QStringLiteral("Parameter"), CellKind::Text},
        {QStringLiteral("Formula"), CellKind::Text},
        {QStringLiteral("LatestValue"), CellKind::Text},
        {QStringLiteral("DesiredValue"), CellKind::Text},
        {QStringLiteral("MostRecentPost"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& LoadsheddingAreasTable::layout()
{
    // The area ID is Text, the same kind as LoadsheddingAreaID in the setup list.
    static const TableLayout layout{{
        {QStringLiteral("ID"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Region"), CellKind::Text},
    }};
    return layout;
}
