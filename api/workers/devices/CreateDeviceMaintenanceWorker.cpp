/*
 * Sets up the worker that creates a maintenance schedule, with the /CreateDeviceMaintenance path
 * and its result codes built once on first use.
 */
#include "api/workers/devices/CreateDeviceMaintenanceWorker.h"

namespace {

const QList<ResultCode>& resultCodes()
{
    // Code 4, not code 3, reports a missing device. Code 2's text says "the API" where the other
    // tables say "the ManagementAPI".
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device maintenance schedule created successfully.")},
        {1, false, QStringLiteral("Something went wrong creating the device maintenance schedule.")},
        {2, false, QStringLiteral("Not all required fields were received by the API.")},
        {4, false, QStringLiteral("The device does not exist.")},
    };
    return codes;
}

} // namespace

CreateDeviceMaintenanceWorker::CreateDeviceMaintenanceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/CreateDeviceMaintenance"), resultCodes())
{
    reportTo(&CreateDeviceMaintenanceWorker::DeviceMaintenanceCreated);
}
