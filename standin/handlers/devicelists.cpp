/*
 * Answers the device list requests without writing to server.data(). devicesOfSite filters the
 * "devices" collection by site id and a predicate, keeping collection order, and idAndName trims
 * each match to its DeviceID and Name. The site id comes from SeedRecords::organisationIdOf on the
 * request body, and DeviceRecords::isGateway decides which devices are gateways. An unknown site
 * yields an empty list inside a success envelope.
 */
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <functional>

// The device lists of other pages: the devices of a site, its gateways and its controllable devices,
// and the parameters of one device.

namespace {

QJsonArray devicesOfSite(const QJsonObject& data, int site,
                         const std::function<bool(const QJsonObject&)>& wanted)
{
    QJsonArray list;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
        const QJsonObject device = entry.toObject();
        // The site is compared through toInt, so a device without OrganisationID belongs to site
        // 0.
        if (device.value(QStringLiteral("OrganisationID")).toInt() == site && wanted(device))
            list.append(device);
    }
    return list;
}

QJsonObject idAndName(const QJsonObject& device)
{
    // Only these two members are answered; every other member of the device record is left out.
    return QJsonObject{{QStringLiteral("DeviceID"), device.value(QStringLiteral("DeviceID"))},
                       {QStringLiteral("Name"), device.value(QStringLiteral("Name"))}};
}

} // namespace

void installDeviceListHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDevicesInOrganisation"), [&server](const RecordedRequest& request) {
        // The predicate accepts everything, so every device of the site is listed.
        QJsonArray list;
        const int site = SeedRecords::organisationIdOf(request.json());
        for (const QJsonValue& device :
             devicesOfSite(server.data(), site, [](const QJsonObject&) { return true; }))
            list.append(idAndName(device.toObject()));
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/GetControlGatewaysInOrganisation"),
                      [&server](const RecordedRequest& request) {
                          const QJsonObject& data = server.data();
                          QJsonArray list;
                          // The predicate captures data by reference; it is only called inside
                          // devicesOfSite, while data is still in scope.
                          const auto gateway = [&data](const QJsonObject& device) {
                              return DeviceRecords::isGateway(data, device);
                          };
                          for (const QJsonValue& device :
                               devicesOfSite(data, SeedRecords::organisationIdOf(request.json()), gateway))
                              list.append(idAndName(device.toObject()));
                          return StandInServer::envelope(true, QStringLiteral("Success"), list);
                      });

    // A site's devices other than its gateways, each with the UID of the site's (first) gateway.
    server.setHandler(
        QStringLiteral("/GetControlDevicesInOrganisation"), [&server](const RecordedRequest& request) {
            const QJsonObject& data = server.data();
            const int site = SeedRecords::organisationIdOf(request.json());
            // Gateways are collected first so that their UID can be attached to every other
            // device.
            const QJsonArray gateways = devicesOfSite(data, site, [&data](const QJsonObject& device) {
                return DeviceRecords::isGateway(data, device);
            });
            // With no gateway at the site, GatewayID is an empty string, but the other devices are
            // still listed.
            const QString gatewayID =
                gateways.isEmpty() ? QString()
                                   : gateways.first().toObject().value(QStringLiteral("DeviceID")).toString();
            QJsonArray list;
            // Exactly the complement of the gateway test, so each device of the site falls in one
            // list or the other.
            const auto controllable = [&data](const QJsonObject& device) {
                return !DeviceRecords::isGateway(data, device);
            };
            for (const QJsonValue& entry : devicesOfSite(data, site, controllable)) {
                QJsonObject device = idAndName(entry.toObject());
                device.insert(QStringLiteral("GatewayID"), gatewayID);
                list.append(device);
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });

    server.setHandler(QStringLiteral("/GetDeviceParameters"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const QJsonValue uid = request.json().value(QStringLiteral("DeviceID"));
        // A DeviceID that is not a string is treated like an unknown one, and both get the failure
        // envelope.
        const QJsonObject device = uid.isString() ? SeedRecords::device(data, uid.toString()) : QJsonObject();
        if (device.isEmpty())
            return StandInServer::envelope(false, QStringLiteral("Invalid DeviceID supplied."));
        QJsonArray parameters;
        for (const QJsonValue& entry : device.value(QStringLiteral("Parameters")).toArray()) {
            QJsonObject parameter = entry.toObject();
            // Each parameter keeps all its members, including UnitOfMeasurementID, and gains the
            // unit's name beside it.
            parameter.insert(QStringLiteral("UnitOfMeasurement"),
                             DeviceRecords::unitName(
                                 data, parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt()));
            parameters.append(parameter);
        }
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       QJsonObject{{QStringLiteral("Parameters"), parameters}});
    });
}
