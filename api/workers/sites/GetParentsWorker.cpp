/*
 * Pairs "/GetParents" with ParentsTable and the caller's token, reporting through AllParentsReady.
 */
#include "api/workers/sites/GetParentsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetParentsWorker::GetParentsWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetParents"), ParentsTable::layout(), std::move(jwt))
{
    reportTo(&GetParentsWorker::AllParentsReady);
}
