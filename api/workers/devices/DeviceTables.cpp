/*
 * Defines the device-list layouts as function-local statics, built once and shared by reference.
 */
#include "api/workers/devices/DeviceTables.h"

const TableLayout& DevicesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("UID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("DeviceType"), CellKind::Text},
        {QStringLiteral("ConfigNumber"), CellKind::Text},
        {QStringLiteral("HardwareVersion"), CellKind::Text},
        {QStringLiteral("SoftwareVersion"), CellKind::Text},
        {QStringLiteral("NextPostingTime"), CellKind::Text},
        {QStringLiteral("PostingTimeCountdown"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& SiteDeviceDetailsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("DeviceID"), CellKind::Text},
        {QStringLiteral("SerialNumber"), CellKind::Text},
        {QStringLiteral("Name"), CellKind::Text},
    }};
    return layout;
}
