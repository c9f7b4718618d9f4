/*
 * toJson first converts the swap time to local time, so 12:00 UTC in a zone two hours ahead goes
 * out as 14:00:00.
 */
#include "api/objects/devices/SwapDeviceObject.h"

QString SwapDeviceObject::toJson() const
{
    const QString time = SwapTime.isValid()
                             ? SwapTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"))
                             : QString();
    return changeJson(QJsonObject{
        {QStringLiteral("SwapDeviceID"), SwapDeviceID},
        {QStringLiteral("SwapWithDeviceID"), SwapWithDeviceID},
        {QStringLiteral("SwapTime"), time},
    });
}
