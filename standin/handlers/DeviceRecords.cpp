/*
 * Resolves a software version up through its hardware version, configuration number and device
 * type with SeedRecords::find. It also offers small checks built on that chain and on request
 * values.
 */
#include "standin/handlers/DeviceRecords.h"

#include "standin/handlers/SeedRecords.h"

#include <cmath>
#include <limits>

namespace DeviceRecords {

Chain chainOf(const QJsonObject& data, int softwareVersionID)
{
    Chain chain;
    chain.software = SeedRecords::find(data, QStringLiteral("softwareVersions"),
                                       QStringLiteral("SoftwareVersionID"), softwareVersionID);
    // Each lookup uses the id held by the record found one step before.
    chain.hardware =
        SeedRecords::find(data, QStringLiteral("hardwareVersions"), QStringLiteral("HardwareVersionID"),
                          chain.software.value(QStringLiteral("HardwareVersionID")));
    chain.configNumber =
        SeedRecords::find(data, QStringLiteral("configNumbers"), QStringLiteral("ConfigNumberID"),
                          chain.hardware.value(QStringLiteral("ConfigNumberID")));
    chain.type = SeedRecords::find(data, QStringLiteral("deviceTypes"), QStringLiteral("DeviceTypeID"),
                                   chain.configNumber.value(QStringLiteral("DeviceTypeID")));
    // An unknown software version empties the whole chain, so isComplete is false and no part of
    // it is used.
    if (chain.software.isEmpty())
        chain = Chain();
    return chain;
}

QString unitName(const QJsonObject& data, int unitID)
{
    return SeedRecords::textOf(data, QStringLiteral("unitsOfMeasurement"),
                               QStringLiteral("UnitOfMeasurementID"), unitID,
                               QStringLiteral("UnitOfMeasurement"));
}

bool isGateway(const QJsonObject& data, const QJsonObject& device)
{
    const Chain chain = chainOf(data, device.value(QStringLiteral("SoftwareVersionID")).toInt());
    // The type name is compared exactly, case included, so a device whose chain does not reach a
    // type is not a gateway.
    return chain.type.value(QStringLiteral("DeviceType")).toString() == QStringLiteral("Gateway");
}

std::optional<int> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // NaN, infinities, fractions and values outside int are refused before the cast. So 2.0 gives
    // 2, while 2.5 or 3e9 give nothing.
    if (!std::isfinite(number) || std::floor(number) != number ||
        number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(number);
}

} // namespace DeviceRecords
