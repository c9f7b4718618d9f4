/*
 * Kelvaron device list; the token is moved into ListWorker together with the controller endpoint
 * and KelvaronTable's layout.
 */
#include "api/workers/kelvaron/GetKelvaronWorker.h"

#include "api/workers/kelvaron/KelvaronTables.h"

GetKelvaronWorker::GetKelvaronWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetKelvaronDevices"), KelvaronTable::layout(),
                 std::move(jwt))
{
    reportTo(&GetKelvaronWorker::AllKelvaronReady);
}
