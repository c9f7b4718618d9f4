/*
 * Requests one dashboard group's details and turns the reply into an stDASH_OBJECT with its users
 * and devices. After the base class reads the reply, DashboardGroupDetailsReady is emitted either
 * with an empty group and the server's message, or with the parsed group and "Success".
 */
#include "api/workers/dashboards/GetDashboardGroupDetailWorker.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Uses Qt's own JSON conversions, so a missing or mistyped field falls back to 0, an empty string
// or false.
stDASH_OBJECT readGroup(const QJsonObject& details)
{
    const stDASH_JSON_KEYS keys;
    const stDASH_DEVICE_KEYS deviceKeys;
    const stDASH_USER_KEYS userKeys;

    stDASH_OBJECT group;
    group.DashboardGroupID = details.value(keys.DashboardGroupID).toInt();
    group.GroupName = details.value(keys.GroupName).toString();
    group.OrganisationID = details.value(keys.OrganisationID).toInt();
    group.Organisation = details.value(keys.Organisation).toString();
    group.IsEnabled = details.value(keys.IsEnabled).toBool();
    group.IsMain = details.value(keys.IsMain).toBool();
    // Users and devices keep the order of the server's arrays. A non-object entry becomes an entry
    // of empty values rather than being skipped.
    for (const QJsonValue& entry : details.value(keys.UsersInDashboardGroup).toArray()) {
        const QJsonObject user = entry.toObject();
        group.UsersInDashboardGroup.append({user.value(userKeys.UserID).toString(),
                                            user.value(userKeys.Firstname).toString(),
                                            user.value(userKeys.Lastname).toString()});
    }
    for (const QJsonValue& entry : details.value(keys.DevicesInDashboardGroup).toArray()) {
        const QJsonObject device = entry.toObject();
        group.DevicesInDashboardGroup.append({device.value(deviceKeys.DeviceID).toString(),
                                              device.value(deviceKeys.DevicePosition).toInt(),
                                              device.value(deviceKeys.Name).toString()});
    }
    return group;
}

} // namespace

GetDashboardGroupDetailWorker::GetDashboardGroupDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerDashboardMetaType();
}

void GetDashboardGroupDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDashboardGroupDetail"));
}

void GetDashboardGroupDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // The failure text comes from message.toString(), so a message that is not a string gives an
    // empty text.
    if (!replySucceeded()) {
        emit DashboardGroupDetailsReady(false, stDASH_OBJECT(), message.toString());
        return;
    }
    // A missing DashboardGroupDetails key still emits true, with a group of empty values.
    const QJsonObject details = info.toObject().value(QStringLiteral("DashboardGroupDetails")).toObject();
    emit DashboardGroupDetailsReady(true, readGroup(details), QStringLiteral("Success"));
}
