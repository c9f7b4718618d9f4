/*
 * Reads "/GetConfigNumbers" into the ConfigNumbersTable layout through ListWorker and reports
 * through AllConfigNumbersReady.
 */
#include "api/workers/devices/GetConfigNumbersWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetConfigNumbersWorker::GetConfigNumbersWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetConfigNumbers"), ConfigNumbersTable::layout())
{
    reportTo(&GetConfigNumbersWorker::AllConfigNumbersReady);
}
