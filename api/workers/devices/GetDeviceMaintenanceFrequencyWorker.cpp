#include "api/workers/devices/GetDeviceMaintenanceFrequencyWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

// Reads "/GetDeviceMaintenanceFrequency" into the MaintenanceFrequenciesTable layout through
// ListWorker and reports the table through MaintenanceFrequenciesReady.
GetDeviceMaintenanceFrequencyWorker::GetDeviceMaintenanceFrequencyWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceMaintenanceFrequency"),
                 MaintenanceFrequenciesTable::layout())
{
    reportTo(&GetDeviceMaintenanceFrequencyWorker::MaintenanceFrequenciesReady);
}
