/*
 * A list worker that posts to "/GetBotCategories" and reads the reply with BotCategoriesTable's
 * columns for AllBotCategoriesReady.
 */
#include "api/workers/services/GetBotCategoriesWorker.h"

#include "api/workers/services/ServiceTables.h"

GetBotCategoriesWorker::GetBotCategoriesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetBotCategories"), BotCategoriesTable::layout())
{
    reportTo(&GetBotCategoriesWorker::AllBotCategoriesReady);
}
