/*
 * Sets up the worker that clears a device's maintenance, with the /ClearDeviceMaintenance path and
 * three result codes built once on first use.
 */
#include "api/workers/devices/ClearDeviceMaintenanceWorker.h"

namespace {

const QList<ResultCode>& resultCodes()
{
    // Only codes 0 to 2 are listed; no code here reports a missing device.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device maintenance cleared successfully.")},
        {1, false, QStringLiteral("Something went wrong clearing device maintenance.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
    };
    return codes;
}

} // namespace

ClearDeviceMaintenanceWorker::ClearDeviceMaintenanceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/ClearDeviceMaintenance"), resultCodes())
{
    reportTo(&ClearDeviceMaintenanceWorker::DeviceMaintenanceCleared);
}
