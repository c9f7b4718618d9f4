/*
 * Deletes a device maintenance schedule through ChangeWorker, using the
 * "/DeleteDeviceMaintenanceSetup" path and the codes below. The outcome is reported through
 * DeviceMaintenanceDeleted.
 */
#include "api/workers/devices/DeleteDeviceMaintenanceWorker.h"

namespace {

const QList<ResultCode>& resultCodes()
{
    // The list is built once and shared, and only code 0 is marked as success. The path used
    // differs from the class name by its "Setup" suffix.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device maintenance deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting device maintenance.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
    };
    return codes;
}

} // namespace

DeleteDeviceMaintenanceWorker::DeleteDeviceMaintenanceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteDeviceMaintenanceSetup"), resultCodes())
{
    reportTo(&DeleteDeviceMaintenanceWorker::DeviceMaintenanceDeleted);
}
