/*
 * Sets up the worker that reads the "/GetUsersDetailsInOrganisation" reply into the site user
 * detail layout, sending the caller's jwt with the request.
 */
#include "api/workers/users/GetUsersDetailsInOrganisationWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersDetailsInOrganisationWorker::GetUsersDetailsInOrganisationWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetUsersDetailsInOrganisation"), SiteUserDetailsTable::layout(),
                 std::move(jwt))
{
    // Each finished table goes out through AllUsersReady.
    reportTo(&GetUsersDetailsInOrganisationWorker::AllUsersReady);
}
