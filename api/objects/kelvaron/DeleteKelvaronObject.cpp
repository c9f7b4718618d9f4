/*
 * Builds the Kelvaron delete body from the device id; the constructor clears the inherited
 * UserEmail before changeJson reads it.
 */
#include "api/objects/kelvaron/DeleteKelvaronObject.h"

DeleteKelvaronObject::DeleteKelvaronObject(QObject* parent)
    : ChangeRequestObject(parent)
{
    UserEmail.clear();
}

QString DeleteKelvaronObject::toJson() const
{
    return changeJson({{QStringLiteral("DeviceID"), DeviceID}});
}
