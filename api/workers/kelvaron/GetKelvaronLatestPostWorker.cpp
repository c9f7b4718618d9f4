/*
 * Latest settings post: ListWorker gets the controller endpoint and KelvaronLatestPostTable's
 * layout, and LatestPostReady carries the result.
 */
#include "api/workers/kelvaron/GetKelvaronLatestPostWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

GetKelvaronLatestPostWorker::GetKelvaronLatestPostWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetLatestSettingsPost"),
                 KelvaronLatestPostTable::layout())
{
    reportTo(&GetKelvaronLatestPostWorker::LatestPostReady);
}
