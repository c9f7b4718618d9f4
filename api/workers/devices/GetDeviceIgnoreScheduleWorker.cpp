#include "api/workers/devices/GetDeviceIgnoreScheduleWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

// Reads "/GetDeviceIgnoreSchedule" into the IgnoreSchedulesTable layout through ListWorker and
// reports through IgnoreScheduleReady.
GetDeviceIgnoreScheduleWorker::GetDeviceIgnoreScheduleWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceIgnoreSchedule"), IgnoreSchedulesTable::layout())
{
    reportTo(&GetDeviceIgnoreScheduleWorker::IgnoreScheduleReady);
}
