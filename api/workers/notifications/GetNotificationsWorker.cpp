/*
 * Lists every band with NotificationsTable's columns; the JWT given at construction is moved into
 * ListWorker along with the path.
 */
#include "api/workers/notifications/GetNotificationsWorker.h"

#include "api/workers/notifications/NotificationTables.h"

GetNotificationsWorker::GetNotificationsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetNotifications"), NotificationsTable::layout(), std::move(jwt))
{
    reportTo(&GetNotificationsWorker::AllNotificationsReady);
}
