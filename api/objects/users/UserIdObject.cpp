/*
 * Writes the body that names one user, sending the id text unchanged, or empty if it was never
 * set.
 */
#include "api/objects/users/UserIdObject.h"

#include "api/RequestObject.h"

UserIdObject::UserIdObject(QObject* parent)
    : QObject(parent)
{
}

QString UserIdObject::toJson() const
{
    return indentedJson(QJsonObject{{QStringLiteral("UserID"), UserID}});
}
