/*
 * Deletes a device through ChangeWorker using the codes 0 to 3 listed here. The handleResult
 * override turns codes 4 to 7 into one signal each, which offers to delete the item that would be
 * left empty.
 */
#include "api/workers/devices/DeleteDeviceWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Device(s) deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the device.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The device does not exist.")},
    };
    return codes;
}

} // namespace

DeleteDeviceWorker::DeleteDeviceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteDevice"), deleteCodes())
{
    reportTo(&DeleteDeviceWorker::DeviceDeleted);
}

// Returns true only for codes 4 to 7, after emitting that code's signal. For example, ItemID 12
// and ItemDescription "Band A" with code 4 emit SoleDeviceInNotification(12, "Band A\n\rDo you
// also want to delete this notification?"). Any other code returns false.
bool DeleteDeviceWorker::handleResult(const ResultRecord& result)
{
    const QString& item = result.ItemDescription;
    switch (result.Status) {
    case 4:
        emit SoleDeviceInNotification(
            result.ItemID, item + QStringLiteral("\n\rDo you also want to delete this notification?"));
        return true;
    case 5:
        emit SoleDeviceInPlot(result.ItemID,
                              item + QStringLiteral("\n\rDo you also want to delete this plot?"));
        return true;
    case 6:
        emit SoleDeviceInService(result.ItemID,
                                 item + QStringLiteral("\n\rDo you also want to delete this attachement?"));
        return true;
    case 7:
        emit SoleDeviceInServiceGroup(result.ItemID,
                                      item + QStringLiteral("\n\rDo you also want to delete this report?"));
        return true;
    default:
        return false;
    }
}
