/*
 * Sets up the worker that clears a device's stored data, with the /ClearDeviceData path and four
 * result codes built once on first use.
 */
#include "api/workers/devices/ClearDeviceDataWorker.h"

namespace {

const QList<ResultCode>& resultCodes()
{
    // Code 3, for a device that does not exist, is the only failure here beyond codes 1 and 2.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device data cleared successfully.")},
        {1, false, QStringLiteral("Something went wrong clearing the devices data.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The device does not exist.")},
    };
    return codes;
}

} // namespace

ClearDeviceDataWorker::ClearDeviceDataWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/ClearDeviceData"), resultCodes())
{
    reportTo(&ClearDeviceDataWorker::DeviceDataCleared);
}
