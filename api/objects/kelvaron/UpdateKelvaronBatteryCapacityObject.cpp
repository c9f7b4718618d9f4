/*
 * Builds the battery capacity body from a device id and an integer capacity with the shared
 * indentedJson helper.
 */
#include "api/objects/kelvaron/UpdateKelvaronBatteryCapacityObject.h"

#include "api/RequestObject.h"

UpdateKelvaronBatteryCapacityObject::UpdateKelvaronBatteryCapacityObject(QObject* parent)
    : QObject(parent)
{
}

QString UpdateKelvaronBatteryCapacityObject::toJson() const
{
    // An unset DeviceID goes out as an empty string rather than being left out.
    return indentedJson({{QStringLiteral("DeviceID"), DeviceID}, {QStringLiteral("Capacity"), Capacity}});
}
