/*
 * Builds the body that enables or disables Kelvaron devices from ids added one at a time, keeping
 * their order and any duplicates.
 */
#include "api/objects/kelvaron/EnableDisableKelvaronObject.h"

#include <QJsonArray>

EnableDisableKelvaronObject::EnableDisableKelvaronObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString EnableDisableKelvaronObject::toJson() const
{
    // With no ids added, DeviceIDs still goes out, as an empty array.
    QJsonObject body{
        {QStringLiteral("UserEmail"), UserEmail},
        {QStringLiteral("DeviceIDs"), QJsonArray::fromStringList(DeviceIDs)},
    };
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(body);
}
