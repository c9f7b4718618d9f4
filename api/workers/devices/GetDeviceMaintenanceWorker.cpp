#include "api/workers/devices/GetDeviceMaintenanceWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

// Reads "/GetDeviceMaintenance" into the DeviceMaintenanceTable layout through ListWorker and
// reports through DeviceMaintenanceReady.
GetDeviceMaintenanceWorker::GetDeviceMaintenanceWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceMaintenance"), DeviceMaintenanceTable::layout())
{
    reportTo(&GetDeviceMaintenanceWorker::DeviceMaintenanceReady);
}
