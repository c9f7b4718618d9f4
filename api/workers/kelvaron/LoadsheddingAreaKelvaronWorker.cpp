/*
 * A list worker that posts to the loadshedding-area search path, reads the reply with
 * LoadsheddingAreasTable's columns and reports through Loadsheddingarearetrieved.
 */
#include "api/workers/kelvaron/LoadsheddingAreaKelvaronWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

LoadsheddingAreaKelvaronWorker::LoadsheddingAreaKelvaronWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/SearchLoadsheddingAreas"),
                 LoadsheddingAreasTable::layout())
{
    reportTo(&LoadsheddingAreaKelvaronWorker::Loadsheddingarearetrieved);
}
