/*
 * Deletes a device ignore schedule by handing ChangeWorker the "/DeleteDeviceIgnoreSchedule" path
 * and its result codes, then reports the outcome through DeviceIgnoreScheduleDeleted.
 */
#include "api/workers/devices/DeleteDeviceIgnoreScheduleWorker.h"

namespace {

const QList<ResultCode>& resultCodes()
{
    // The list is built once, on the first call, and shared by every worker. Code 0 is the only
    // entry marked as success.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device ignore schedule deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting device ignore schedule.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
    };
    return codes;
}

} // namespace

DeleteDeviceIgnoreScheduleWorker::DeleteDeviceIgnoreScheduleWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteDeviceIgnoreSchedule"), resultCodes())
{
    reportTo(&DeleteDeviceIgnoreScheduleWorker::DeviceIgnoreScheduleDeleted);
}
