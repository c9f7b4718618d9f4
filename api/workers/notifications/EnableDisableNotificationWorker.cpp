/*
 * Posts the enable/disable request and builds its result with ReplyReaders' tables, keyed by
 * NotificationBandID and the Notification column.
 */
#include "api/workers/notifications/EnableDisableNotificationWorker.h"

#include "api/ReplyReaders.h"

EnableDisableNotificationWorker::EnableDisableNotificationWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableNotificationWorker::SendRequest()
{
    sendTo(QStringLiteral("/EnableDisableNotifications"));
}

void EnableDisableNotificationWorker::ProcessReply(QString reply)
{
    // The base must process the reply first, because replySucceeded, message and info are all read
    // after it.
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit EnableDisableDone(false, failureTable(message));
        return;
    }
    emit EnableDisableDone(
        true, notSwitchedTable(info, QStringLiteral("NotificationBandID"), QStringLiteral("Notification")));
}
