/*
 * Fetches one device from "/GetDeviceDetail" and turns the DeviceDetails object inside the reply's
 * info into an stDEVICE_OBJECT with its parameter list. ProcessReply lets ManagementAPIWorker
 * handle the reply first, then reads the info and message values it leaves. It emits
 * DeviceDetailsReady exactly once: with an empty device and the message on failure, or with the
 * filled device and "Success" otherwise. The field readers take every key name from the
 * stDEVICE_JSON_KEYS and stPARAM_JSON_KEYS structs.
 */
#include "api/workers/devices/GetDeviceDetailWorker.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// Values of the wrong type read as empty or 0: numbers are never turned into text, nor text into
// numbers, and an integer is only a whole number that fits an int.
QString textOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

int integerOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // For example, 3.5 fails the floor test and 3e9 is above 2147483647, so both give 0, while
    // 42.0 gives 42. NaN and infinities are rejected before floor is applied.
    if (!std::isfinite(number) || std::floor(number) != number ||
        number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}

// A missing key leaves that text empty or that number 0, so a partial entry still yields a
// parameter.
stPARAM_OBJECT readParameter(const QJsonObject& entry)
{
    const stPARAM_JSON_KEYS keys;
    stPARAM_OBJECT parameter;
    parameter.Code = textOf(entry, keys.Code);
    parameter.Name = textOf(entry, keys.Name);
    parameter.Formula = textOf(entry, keys.Formula);
    parameter.UnitOfMeasurementID = integerOf(entry, keys.UnitOfMeasurementID);
    parameter.UnitOfMeasurement = textOf(entry, keys.UnitOfMeasurement);
    parameter.ParameterID = integerOf(entry, keys.ParameterID);
    return parameter;
}

stDEVICE_OBJECT readDevice(const QJsonObject& details)
{
    const stDEVICE_JSON_KEYS keys;
    stDEVICE_OBJECT device;
    device.DeviceID = textOf(details, keys.DeviceID);
    device.SerialNumber = textOf(details, keys.SerialNumber);
    device.Name = textOf(details, keys.Name);
    device.Description = textOf(details, keys.Description);
    device.ConfigNumber = textOf(details, keys.ConfigNumber);
    device.PrimaryCode = textOf(details, keys.PrimaryCode);
    device.SecondaryCode = textOf(details, keys.SecondaryCode);
    device.PostingTimeInMinutes = integerOf(details, keys.PostingTimeInMinutes);
    device.SoftwareVersionID = integerOf(details, keys.SoftwareVersionID);
    device.SoftwareVersion = textOf(details, keys.SoftwareVersion);
    device.HardwareVersion = textOf(details, keys.HardwareVersion);
    device.OrganisationID = integerOf(details, keys.OrganisationID);
    device.Organisation = textOf(details, keys.Organisation);
    device.HardwareVersionID = integerOf(details, keys.HardwareVersionID);
    // A missing or non-array Parameters value reads as an empty array. Each element that is not an
    // object becomes a parameter with empty texts and zero ids.
    for (const QJsonValue& entry : details.value(keys.Parameters).toArray())
        device.Parameters.append(readParameter(entry.toObject()));
    return device;
}

} // namespace

GetDeviceDetailWorker::GetDeviceDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    // This runs in the constructor, so the registration is done before any reply is processed.
    registerDeviceMetaTypes();
}

void GetDeviceDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDeviceDetail"));
}

void GetDeviceDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // A failed reply gives a default device. Its message is empty unless the message value is a
    // JSON string.
    if (!replySucceeded()) {
        emit DeviceDetailsReady(false, stDEVICE_OBJECT(),
                                message.isString() ? message.toString() : QString());
        return;
    }
    // A missing Info or DeviceDetails value reads as an empty object. A successful reply without
    // details therefore emits a device of empty texts and zeros.
    const QJsonObject details = info.toObject().value(QStringLiteral("DeviceDetails")).toObject();
    emit DeviceDetailsReady(true, readDevice(details), QStringLiteral("Success"));
}
