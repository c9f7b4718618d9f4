/*
 * Pairs the notification-log path with SiteNotificationLogTable, passes no token, and reports the
 * rows through OrganisationNotifLogReady.
 */
#include "api/workers/sites/GetOrganisationNotificationLogWorker.h"

#include "api/workers/sites/OrganisationTables.h"

// The server's path is spelled this way.
GetOrganisationNotificationLogWorker::GetOrganisationNotificationLogWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetOrgansiationNotificationLog"),
                 SiteNotificationLogTable::layout())
{
    reportTo(&GetOrganisationNotificationLogWorker::OrganisationNotifLogReady);
}
