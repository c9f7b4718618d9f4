/*
 * Hands ListWorker the "/GetFrequencyTypes" path and the FrequencyTypesTable layout, with no
 * token, and reports the rows through AllServiceFrequencyTypesReady.
 */
#include "api/workers/services/GetServiceFrequencyTypesWorker.h"

#include "api/workers/services/ServiceTables.h"

GetServiceFrequencyTypesWorker::GetServiceFrequencyTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetFrequencyTypes"), FrequencyTypesTable::layout())
{
    reportTo(&GetServiceFrequencyTypesWorker::AllServiceFrequencyTypesReady);
}
