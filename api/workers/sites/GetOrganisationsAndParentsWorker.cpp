/*
 * Gives ListWorker "/GetOrganisationsAndParents", the EntitiesTable layout and the caller's token.
 * AllOrganisationsAndParentsReady carries the table.
 */
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetOrganisationsAndParentsWorker::GetOrganisationsAndParentsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetOrganisationsAndParents"), EntitiesTable::layout(),
                 std::move(jwt))
{
    reportTo(&GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady);
}
