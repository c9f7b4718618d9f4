/*
 * Pairs "/GetOrganisations" with OrganisationsTable and the caller's token, reporting through
 * AllOrganisationsReady.
 */
#include "api/workers/sites/GetOrganisationsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetOrganisationsWorker::GetOrganisationsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetOrganisations"), OrganisationsTable::layout(), std::move(jwt))
{
    reportTo(&GetOrganisationsWorker::AllOrganisationsReady);
}
