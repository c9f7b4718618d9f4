/*
 * Registers the handler that lists control bands from the seeded "controlBands" collection,
 * flattening each record into one row with its names resolved from other seeded records. The row's
 * target device and name depend on ControlTargetID: a gateway band uses its gateway, a WSN device
 * band looks up the device named in its WSNHeader, and a peripheral band keeps the gateway but
 * adds the peripheral to the name. Data is read from the server at request time, so changes other
 * handlers make show in the next list.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

namespace {

// Values of ControlTargetID; any other value falls through to the gateway case below.
enum Target { Gateway = 1, GatewayPeripheral = 2, WsnDevice = 4 };

} // namespace

void installControlBandHandlers(StandInServer& server)
{
    // The list request carries no token.
    server.setHandler(QStringLiteral("/GetControlBands"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("controlBands"))) {
            const QJsonObject band = entry.toObject();
            const int target = band.value(QStringLiteral("ControlTargetID")).toInt();
            const QJsonObject gateway =
                SeedRecords::device(data, band.value(QStringLiteral("GatewayID")).toString());
            // The gateway is the default target. The device and its name are replaced only in the
            // WSN case, so a peripheral band reports the gateway's serial number.
            QJsonObject targetDevice = gateway;
            QString targetName = gateway.value(QStringLiteral("Name")).toString();
            if (target == WsnDevice) {
                targetDevice = SeedRecords::device(data, band.value(QStringLiteral("WSNHeader"))
                                                             .toObject()
                                                             .value(QStringLiteral("DeviceID"))
                                                             .toString());
                targetName = targetDevice.value(QStringLiteral("Name")).toString();
            } else if (target == GatewayPeripheral) {
                // For example, a gateway named North with peripheral Pump gives the target name
                // North - Pump.
                targetName += QStringLiteral(" - ") + band.value(QStringLiteral("PeripheralHeader"))
                                                          .toObject()
                                                          .value(QStringLiteral("Peripheral"))
                                                          .toString();
            }
            // Only the listed fields are copied. The organisation, target type, control type and
            // trigger type are names looked up by id in their seed collections, and IsEnabled
            // reads as false when absent.
            list.append(QJsonObject{
                {QStringLiteral("ControlBandID"), band.value(QStringLiteral("ControlBandID"))},
                {QStringLiteral("ControlTypeID"), band.value(QStringLiteral("ControlTypeID"))},
                {QStringLiteral("ControlBand"), band.value(QStringLiteral("ControlBand"))},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data, band.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("TargetDevice"), targetName},
                {QStringLiteral("SerialNumber"),
                 targetDevice.value(QStringLiteral("SerialNumber")).toString()},
                {QStringLiteral("TargetType"), SeedRecords::textOf(data, QStringLiteral("controlTargets"),
                                                                   QStringLiteral("ControlTargetID"), target,
                                                                   QStringLiteral("ControlTarget"))},
                {QStringLiteral("ControlType"),
                 SeedRecords::textOf(data, QStringLiteral("controlTypes"), QStringLiteral("ControlTypeID"),
                                     band.value(QStringLiteral("ControlTypeID")),
                                     QStringLiteral("ControlType"))},
                {QStringLiteral("TriggerType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("controlTriggerTypes"), QStringLiteral("TriggerTypeID"),
                     band.value(QStringLiteral("TriggerTypeID")), QStringLiteral("TriggerType"))},
                {QStringLiteral("IsEnabled"), band.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
    installControlBandDetailHandlers(server);
}
