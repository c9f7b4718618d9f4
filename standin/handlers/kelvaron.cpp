/*
 * Answers the Kelvaron device list. Each Kelvaron record is joined to the seeded device with the
 * same DeviceID for its serial number, name and organisation. Its inverter type, battery type and
 * occupancy level IDs are turned into names through their lookup collections.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

void installKelvaronHandlers(StandInServer& server)
{
    // The server is captured by reference, so it must outlive the handler; the seed data is read
    // afresh on each request.
    server.setHandler(QStringLiteral("/KelvaronController/GetKelvaronDevices"), [&server](
                                                                                    const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("kelvaronDevices"))) {
            const QJsonObject kelvaron = entry.toObject();
            // A Kelvaron record whose DeviceID matches no device still gets a row: the toString
            // calls give empty text and the organisation is looked up with ID 0.
            const QJsonObject device =
                SeedRecords::device(data, kelvaron.value(QStringLiteral("DeviceID")).toString());
            list.append(QJsonObject{
                {QStringLiteral("DeviceUID"), kelvaron.value(QStringLiteral("DeviceID"))},
                {QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber")).toString()},
                {QStringLiteral("FriendlyName"), device.value(QStringLiteral("Name")).toString()},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data, device.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("Type"), SeedRecords::textOf(data, QStringLiteral("kelvaronInverterTypes"),
                                                             QStringLiteral("KelvaronTypeID"),
                                                             kelvaron.value(QStringLiteral("KelvaronTypeID")),
                                                             QStringLiteral("KelvaronType"))},
                {QStringLiteral("BatteryType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("kelvaronBatteryTypes"), QStringLiteral("BatteryTypeID"),
                     kelvaron.value(QStringLiteral("BatteryTypeID")), QStringLiteral("BatteryType"))},
                {QStringLiteral("BatteryQTY"), kelvaron.value(QStringLiteral("BatteryQTY"))},
                {QStringLiteral("OccupancyLevel"),
                 SeedRecords::textOf(
                     data, QStringLiteral("kelvaronOccupancyLevels"), QStringLiteral("OccupancyLevelID"),
                     kelvaron.value(QStringLiteral("OccupancyLevelID")), QStringLiteral("OccupancyLevel"))},
                {QStringLiteral("ControlEnabled"), kelvaron.value(QStringLiteral("ControlEnabled")).toBool()},
                {QStringLiteral("ActiveSubscription"),
                 kelvaron.value(QStringLiteral("ActiveSubscription")).toBool()},
                {QStringLiteral("SetupComplete"), kelvaron.value(QStringLiteral("SetupComplete")).toBool()},
                {QStringLiteral("IsEnabled"), kelvaron.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
