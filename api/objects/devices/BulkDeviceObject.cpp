/*
 * Builds the bulk move body: the UID list becomes a JSON array of strings, nested with the target
 * site under DeviceObject and passed to changeJson.
 */
#include "api/objects/devices/BulkDeviceObject.h"

#include <QJsonArray>

QString BulkDeviceObject::toJson() const
{
    const QJsonObject devices{
        {QStringLiteral("DeviceIDs"), QJsonArray::fromStringList(bulkDevices.DeviceIDs)},
        {QStringLiteral("OrganisationID"), bulkDevices.OrganisationID},
        {QStringLiteral("Organisation"), bulkDevices.Organisation},
    };
    return changeJson(QJsonObject{{QStringLiteral("DeviceObject"), devices}});
}
