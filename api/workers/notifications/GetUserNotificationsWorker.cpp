/*
 * A list worker that posts to the user-notifications controller path, reads
 * UserNotificationsTable's columns and reports through UserNotificationsReady.
 */
#include "api/workers/notifications/GetUserNotificationsWorker.h"

#include "api/workers/notifications/NotificationTables.h"

GetUserNotificationsWorker::GetUserNotificationsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetUserNotificationsController/GetUserNotifications"),
                 UserNotificationsTable::layout())
{
    reportTo(&GetUserNotificationsWorker::UserNotificationsReady);
}
