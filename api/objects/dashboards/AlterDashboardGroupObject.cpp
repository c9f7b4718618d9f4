/*
 * Turns a dashboard group into the body of a create or edit request: users shrink to their UserID,
 * devices to DeviceID and DevicePosition, and the group fields nest under DashboardGroupObject
 * before changeJson finishes the body.
 */
#include "api/objects/dashboards/AlterDashboardGroupObject.h"

#include <QJsonArray>

AlterDashboardGroupObject::AlterDashboardGroupObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterDashboardGroupObject::toJson() const
{
    const stDASH_JSON_KEYS keys;
    const stDASH_DEVICE_KEYS deviceKeys;
    const stDASH_USER_KEYS userKeys;

    // Names are dropped, and both lists keep their order.
    QJsonArray users;
    for (const stDASH_USER& user : group.UsersInDashboardGroup)
        users.append(QJsonObject{{userKeys.UserID, user.UserID}});
    QJsonArray devices;
    for (const stDASH_DEVICE& device : group.DevicesInDashboardGroup)
        devices.append(QJsonObject{{deviceKeys.DeviceID, device.DeviceID},
                                   {deviceKeys.DevicePosition, device.DevicePosition}});

    QJsonObject fields{
        {keys.GroupName, group.GroupName},
        {keys.OrganisationID, group.OrganisationID},
        {keys.UsersInDashboardGroup, users},
        {keys.DevicesInDashboardGroup, devices},
    };
    // Only an edit carries DashboardGroupID, so a create body has no id key at all.
    if (isEdit)
        fields.insert(keys.DashboardGroupID, group.DashboardGroupID);
    return changeJson({{QStringLiteral("DashboardGroupObject"), fields}});
}
