#include "api/workers/devices/GetDaysOfWeekWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

// Reads "/GetDaysOfWeek" into the DaysOfWeekTable layout through ListWorker and reports through
// DaysOFWeekReady.
GetDaysOfWeekWorker::GetDaysOfWeekWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDaysOfWeek"), DaysOfWeekTable::layout())
{
    reportTo(&GetDaysOfWeekWorker::DaysOFWeekReady);
}
