/*
 * Swaps two devices through ChangeWorker: swapCodes gives the fixed failure texts, and
 * handleResult takes the codes that need more than a text. A 0 builds the success message from
 * Info, 7 and 8 emit the blocking band or group id with a question appended, and any other code
 * returns false.
 */
#include "api/workers/devices/SwapDeviceWorker.h"

#include <QJsonObject>

namespace {

// Code 0 names both devices from the reply (handleResult); code 3 has no text and emits nothing.
const QList<ResultCode>& swapCodes()
{
    static const QList<ResultCode> codes = {
        {1, false, QStringLiteral("Something went wrong swapping the devices.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {4, false, QStringLiteral("One of the device does not exist.")},
        {5, false, QStringLiteral("Cannot swap the device with itself.")},
        {6, false, QStringLiteral("Device types do not match")},
        {9, false, QStringLiteral("\n\rDevice software versions do not match.")},
    };
    return codes;
}

} // namespace

SwapDeviceWorker::SwapDeviceWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/SwapDevicesController/SwapDevices"), swapCodes())
{
    reportTo(&SwapDeviceWorker::DeviceSwapped);
}

bool SwapDeviceWorker::handleResult(const ResultRecord& result)
{
    switch (result.Status) {
    case 0: {
        const QJsonObject record = info.toObject();
        // With SwapDeviceID "A1" and SwapWithDeviceID "B2" the message is "device A1 with device
        // B2"; an Info that is no object, or an id that is no string, leaves a blank in its place.
        emit DeviceSwapped(true, QStringLiteral("device ") +
                                     record.value(QStringLiteral("SwapDeviceID")).toString() +
                                     QStringLiteral(" with device ") +
                                     record.value(QStringLiteral("SwapWithDeviceID")).toString());
        return true;
    }
    case 7:
        // ItemID goes out as the band id; the server's description comes first, then a \n\r break
        // and the question.
        emit DeviceInNotification(
            result.ItemID, result.ItemDescription +
                               QStringLiteral("\n\rDo you want to also want to delete this notification?"));
        return true;
    case 8:
        emit DeviceInServiceGroup(
            result.ItemID, result.ItemDescription +
                               QStringLiteral("\n\rDo you want to also want to delete this service group?."));
        return true;
    // false: no signal was emitted for this code here.
    default:
        return false;
    }
}
