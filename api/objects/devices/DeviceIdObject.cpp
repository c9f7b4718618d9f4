/*
 * toJson writes the stored UID through indentedJson; if it was never set, it goes out as an empty
 * string.
 */
#include "api/objects/devices/DeviceIdObject.h"

#include "api/RequestObject.h"

DeviceIdObject::DeviceIdObject(QObject* parent)
    : QObject(parent)
{
}

QString DeviceIdObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("DeviceID"), DeviceID}});
}
