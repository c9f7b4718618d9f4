#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The lookup chain of the stand-in's devices: device type, configuration number, hardware version and
// software version, each record naming the one above it by id. A software version id names exactly one
// chain, so a device record needs only its SoftwareVersionID; its stored type and version names are
// copies kept for the device list.
namespace DeviceRecords {

struct Chain {
    QJsonObject type;         // deviceTypes: DeviceTypeID, DeviceType
    QJsonObject configNumber; // configNumbers: ConfigNumberID, DeviceTypeID, ConfigNumber, ...
    QJsonObject hardware;     // hardwareVersions: HardwareVersionID, ConfigNumberID, Version
    QJsonObject software;     // softwareVersions: SoftwareVersionID, HardwareVersionID, Version

    bool isComplete() const
    {
        return !type.isEmpty() && !configNumber.isEmpty() && !hardware.isEmpty() && !software.isEmpty();
    }
};

Chain chainOf(const QJsonObject& data, int softwareVersionID);

// The name of a unit of measurement; empty for an unknown id.
QString unitName(const QJsonObject& data, int unitID);

// Gateways are the devices of the type named "Gateway".
bool isGateway(const QJsonObject& data, const QJsonObject& device);

// A body member that is a whole number inside the int range; nothing otherwise.
std::optional<int> wholeNumber(const QJsonValue& value);

} // namespace DeviceRecords
