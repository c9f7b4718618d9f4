/*
 * Sets up the bulk device worker with the /BulkDevice path and eight result codes, built once on
 * first use.
 */
#include "api/workers/devices/BulkDeviceWorker.h"

namespace {

const QList<ResultCode>& bulkCodes()
{
    // These codes and texts match the device edit table but are written out separately, so a
    // change to either table does not reach the other.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device updated successfully.")},
        {1, false, QStringLiteral("Something went wrong updating the device.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("The UID allready exists in the database.")},
        {5, false, QStringLiteral("The serial number allready exists in the database.")},
        {6, false, QStringLiteral("The device being updated does not exist in the database.")},
        {7, false, QStringLiteral("Nothing to be updated.")},
    };
    return codes;
}

} // namespace

BulkDeviceWorker::BulkDeviceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/BulkDevice"), bulkCodes())
{
    reportTo(&BulkDeviceWorker::DeviceUpdates);
}
