/*
 * Defines the column layouts that the device lookup and device-list workers read their replies
 * into. Each layout is a function-local static, built on its first call and returned by reference,
 * so all callers share one list. Each column pairs a reply key with the kind of cell it must hold.
 */
#include "api/workers/devices/DeviceLookupTables.h"

// Ids are read only from whole numbers inside the 32-bit range: the pages take them back as int.

const TableLayout& DeviceTypesTable::layout()
{
    // The id column comes first, so column 0 of each row holds the id.
    static const TableLayout layout{{
        {QStringLiteral("DeviceTypeID"), CellKind::Integer32},
        {QStringLiteral("Type"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& UnitsOfMeasurementTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("UnitOfMeasurementID"), CellKind::Integer32},
        {QStringLiteral("Unit"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& ConfigNumbersTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("ConfigNumberID"), CellKind::Integer32},
        {QStringLiteral("ConfigNumber"), CellKind::Text},
        {QStringLiteral("PrimaryParameterCode"), CellKind::Text},
        {QStringLiteral("SecondaryParameterCode"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& HardwareVersionsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("HardwareVersionID"), CellKind::Integer32},
        {QStringLiteral("Version"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& SoftwareVersionsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("SoftwareVersionID"), CellKind::Integer32},
        {QStringLiteral("Version"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& TemplateParametersTable::layout()
{
    // This table is the only one here with a Boolean column. It carries the unit twice, as text in
    // Unit and as an integer id in UnitOfMeasurementID.
    static const TableLayout layout{{
        {QStringLiteral("Code"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Unit"), CellKind::Text},
        {QStringLiteral("UnitOfMeasurementID"), CellKind::Integer32},
        {QStringLiteral("Formula"), CellKind::Text},
        {QStringLiteral("IsUsed"), CellKind::Boolean},
    }};
    return layout;
}

const TableLayout& SiteDevicesTable::layout()
{
    // DeviceID is a Text column here, unlike the Integer32 ids of the lookups above.
    static const TableLayout layout{{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& ControlDevicesTable::layout()
{
    // This is the SiteDevicesTable layout with one more column, GatewayID, which is also Text.
    static const TableLayout layout{{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("GatewayID"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& ControlGatewaysTable::layout()
{
    // The columns are the same as SiteDevicesTable, but this is a separate layout object.
    static const TableLayout layout{{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& DeviceParametersTable::layout()
{
    // ParameterID is an Integer32 column, so it follows the same 32-bit rule as the lookup ids.
    static const TableLayout layout{{
        {QStringLiteral("ParameterID"), CellKind::Integer32},
        {QStringLiteral("Name"), CellKind::Text},
    }};
    return layout;
}
