/*
 * Hands ListWorker the "/GetReportsInOrganisation" path, the SiteServicesTable layout and the
 * caller's token, then names AllServicesReady as the signal for reportTo.
 */
#include "api/workers/services/GetServicesInOrganisationWorker.h"

#include "api/workers/services/ServiceTables.h"

GetServicesInOrganisationWorker::GetServicesInOrganisationWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetReportsInOrganisation"), SiteServicesTable::layout(),
                 std::move(jwt))
{
    reportTo(&GetServicesInOrganisationWorker::AllServicesReady);
}
