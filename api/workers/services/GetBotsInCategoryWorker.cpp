/*
 * A list worker that posts to "/GetBotsInCategory", reads BotsTable's columns and reports through
 * AllBotsInCategoryReady.
 */
#include "api/workers/services/GetBotsInCategoryWorker.h"

#include "api/workers/services/ServiceTables.h"

GetBotsInCategoryWorker::GetBotsInCategoryWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetBotsInCategory"), BotsTable::layout())
{
    reportTo(&GetBotsInCategoryWorker::AllBotsInCategoryReady);
}
