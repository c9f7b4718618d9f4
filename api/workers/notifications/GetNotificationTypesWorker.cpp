/*
 * A list worker that posts to "/GetNotificationTypes", reads the reply with
 * NotificationTypesTable's columns and reports through AllNotificationTypesReady.
 */
#include "api/workers/notifications/GetNotificationTypesWorker.h"

#include "api/workers/notifications/NotificationTables.h"

GetNotificationTypesWorker::GetNotificationTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetNotificationTypes"), NotificationTypesTable::layout())
{
    reportTo(&GetNotificationTypesWorker::AllNotificationTypesReady);
}
