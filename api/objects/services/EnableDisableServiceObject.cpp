/*
 * Builds the body that switches reports on or off from group ids added one at a time, in the order
 * added.
 */
#include "api/objects/services/EnableDisableServiceObject.h"

#include <QJsonArray>

EnableDisableServiceObject::EnableDisableServiceObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString EnableDisableServiceObject::toJson() const
{
    // The ints are appended one by one as JSON numbers; with none added, ServiceGroupIDs goes out
    // empty.
    QJsonArray ids;
    for (int id : ServiceGroupIDs)
        ids.append(id);
    QJsonObject body{
        {QStringLiteral("UserEmail"), UserEmail},
        {QStringLiteral("ServiceGroupIDs"), ids},
    };
    if (!Reason.isEmpty())
        body.insert(QStringLiteral("Reason"), Reason);
    return indentedJson(body);
}
