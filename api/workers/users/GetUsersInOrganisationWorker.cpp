/*
 * Sets up the worker that reads the "/GetUsersInOrganisation" reply into the site user name
 * layout, sending the given jwt.
 */
#include "api/workers/users/GetUsersInOrganisationWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersInOrganisationWorker::GetUsersInOrganisationWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetUsersInOrganisation"), SiteUsersTable::layout(), std::move(jwt))
{
    reportTo(&GetUsersInOrganisationWorker::AllUsersInOrgReady);
}
