/*
 * A list worker for one site's bands: it posts to "/GetOrganisationNotifications", reads
 * OrganisationNotificationsTable's columns and reports through OrganisationNotificationsReady.
 */
#include "api/workers/notifications/GetOrganisationNotificationsWorker.h"

#include "api/workers/notifications/NotificationTables.h"

GetOrganisationNotificationsWorker::GetOrganisationNotificationsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetOrganisationNotifications"),
                 OrganisationNotificationsTable::layout())
{
    reportTo(&GetOrganisationNotificationsWorker::OrganisationNotificationsReady);
}
