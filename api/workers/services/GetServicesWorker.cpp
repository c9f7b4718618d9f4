/*
 * Pairs "/GetReports" with the ServicesTable layout and the caller's token, reporting through
 * AllServicesReady.
 */
#include "api/workers/services/GetServicesWorker.h"

#include "api/workers/services/ServiceTables.h"

GetServicesWorker::GetServicesWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetReports"), ServicesTable::layout(), std::move(jwt))
{
    reportTo(&GetServicesWorker::AllServicesReady);
}
