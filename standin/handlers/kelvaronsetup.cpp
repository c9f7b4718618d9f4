/*
 * Serves the Kelvaron lookup lists and the setup workflow over shared seed data. Inverter devices
 * without a Kelvaron record are listed for setup, and a create turns one into a Kelvaron record.
 * Updates, enabling, battery capacity and deletion then act on that record by DeviceID. Every
 * change copies a collection out of server.data(), edits the copy and inserts it back under the
 * same key, so later requests see it. Create and update share typeCheck and applyMetaData, and new
 * solar string and weather site IDs are placed above the largest found in Kelvaron records.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QSet>

#include <algorithm>

// The Kelvaron lookups, the inverter devices that can be set up, the area search, the latest settings
// posts and the changes to Kelvaron records. A device without a Kelvaron record is a setup device; its
// area and location come from its setup location, which a delete writes back.

namespace {

// Keys of the seed collections these handlers read and write.
const QString Devices = QStringLiteral("kelvaronDevices");
const QString Locations = QStringLiteral("kelvaronSetupLocations");
const QString Areas = QStringLiteral("kelvaronLoadsheddingAreas");
const QString Posts = QStringLiteral("kelvaronLatestPosts");
const QString InverterTypes = QStringLiteral("kelvaronInverterTypes");
const QString BatteryTypes = QStringLiteral("kelvaronBatteryTypes");
const QString OccupancyLevels = QStringLiteral("kelvaronOccupancyLevels");
const QString DeviceID = QStringLiteral("DeviceID");
const QString SolarStrings = QStringLiteral("SolarStrings");
const QString SolarStringID = QStringLiteral("SolarStringID");
// Only seeded devices with this DeviceTypeID can be offered for setup or given a Kelvaron record
// by a create.
const int InverterDeviceType = 7;

// The refusal sent when a request names a DeviceID that has no Kelvaron record.
StandInReply unknownDevice()
{
    return StandInServer::envelope(false, QStringLiteral("The Kelvaron device could not be found."));
}

// Returns the position of the first record whose DeviceID text equals the given one, or -1. It
// works on any array of objects and is used on both Kelvaron records and setup locations.
int indexOfDevice(const QJsonArray& records, const QString& deviceID)
{
    for (int index = 0; index < records.size(); ++index) {
        if (records.at(index).toObject().value(DeviceID).toString() == deviceID)
            return index;
    }
    return -1;
}

// A setup device exists among the seeded devices, is an inverter and has no Kelvaron record yet. A
// create ends this state and a delete brings it back.
bool isSetupDevice(const QJsonObject& data, const QString& deviceID)
{
    const QJsonObject device = SeedRecords::device(data, deviceID);
    return !device.isEmpty() && device.value(QStringLiteral("DeviceTypeID")).toInt() == InverterDeviceType &&
           indexOfDevice(SeedRecords::collection(data, Devices), deviceID) < 0;
}

// A lookup ID counts as known when find returns a non-empty record for it.
bool isKnown(const QJsonObject& data, const QString& collection, const QString& idKey, const QJsonValue& id)
{
    return !SeedRecords::find(data, collection, idKey, id).isEmpty();
}

// Returns the greatest value of key over every Kelvaron record and each of its solar strings, or 0
// when there are none; missing or non-numeric values count as 0. It is used for both SolarStringID
// and SolarWeatherSiteID.
int largest(const QJsonObject& data, const QString& key)
{
    int most = 0;
    for (const QJsonValue& entry : SeedRecords::collection(data, Devices)) {
        const QJsonObject record = entry.toObject();
        most = std::max(most, record.value(key).toInt());
        for (const QJsonValue& string : record.value(SolarStrings).toArray())
            most = std::max(most, string.toObject().value(key).toInt());
    }
    return most;
}

// The strings of a request: those sent with id 0 get new ids, the others keep theirs.
QJsonArray storedStrings(const QJsonObject& data, const QJsonArray& sent)
{
    // Example: if the largest stored string ID is 12 and the request sends IDs 0, 5, 0, the stored
    // strings get 13, 5 and 14. On an update the edited record is still in the collection, so its
    // old string IDs are counted too.
    int next = largest(data, SolarStringID);
    QJsonArray strings;
    for (const QJsonValue& entry : sent) {
        QJsonObject string = entry.toObject();
        if (string.value(SolarStringID).toInt() == 0)
            string.insert(SolarStringID, ++next);
        // Only these four fields are kept, each forced to an integer; any other key sent on a
        // string is dropped.
        strings.append(QJsonObject{
            {SolarStringID, string.value(SolarStringID).toInt()},
            {QStringLiteral("StringDirection"), string.value(QStringLiteral("StringDirection")).toInt()},
            {QStringLiteral("StringRating"), string.value(QStringLiteral("StringRating")).toInt()},
            {QStringLiteral("Angle"), string.value(QStringLiteral("Angle")).toInt()},
        });
    }
    return strings;
}

// Copies the values a create or update sends into the stored record.
void applyMetaData(const QJsonObject& data, const QJsonObject& sent, QJsonObject& record, bool isEdit)
{
    // Both create and update overwrite these four values; a missing one is stored as 0.
    for (const char* key : {"OrganisationID", "KelvaronTypeID", "BatteryTypeID", "BatteryQTY"})
        record.insert(QLatin1String(key), sent.value(QLatin1String(key)).toInt());
    // Occupancy level and weather site are taken from the request only on edit; a create keeps the
    // defaults its handler set.
    if (isEdit) {
        record.insert(QStringLiteral("OccupancyLevelID"),
                      sent.value(QStringLiteral("OccupancyLevelID")).toInt());
        record.insert(QStringLiteral("SolarWeatherSiteID"),
                      sent.value(QStringLiteral("SolarWeatherSiteID")).toInt());
    }
    // The area name comes from the area list by ID, or failing that from a setup location carrying
    // the same area ID, such as one a delete wrote back.
    const QString areaID = sent.value(QStringLiteral("LoadsheddingAreaID")).toString();
    QString area = SeedRecords::textOf(data, Areas, QStringLiteral("ID"), areaID, QStringLiteral("Name"));
    if (area.isEmpty())
        area = SeedRecords::textOf(data, Locations, QStringLiteral("LoadsheddingAreaID"), areaID,
                                   QStringLiteral("LoadsheddingArea"));
    // The ID is stored even when neither source names it, leaving the area name empty.
    record.insert(QStringLiteral("LoadsheddingAreaID"), areaID);
    record.insert(QStringLiteral("LoadsheddingArea"), area);
    record.insert(QStringLiteral("Latitude"), sent.value(QStringLiteral("Latitude")).toDouble());
    record.insert(QStringLiteral("Longitude"), sent.value(QStringLiteral("Longitude")).toDouble());
    // The sent strings replace the stored list entirely, so a string left out of an update is
    // removed.
    record.insert(SolarStrings, storedStrings(data, sent.value(SolarStrings).toArray()));
}

// Returns the first reason to refuse, checked in the order inverter type, battery type, occupancy
// level, or an empty string when all are acceptable.
QString typeCheck(const QJsonObject& data, const QJsonObject& sent)
{
    if (!isKnown(data, InverterTypes, QStringLiteral("KelvaronTypeID"),
                 sent.value(QStringLiteral("KelvaronTypeID"))))
        return QStringLiteral("Invalid inverter type.");
    if (!isKnown(data, BatteryTypes, QStringLiteral("BatteryTypeID"),
                 sent.value(QStringLiteral("BatteryTypeID"))))
        return QStringLiteral("Invalid battery type.");
    // Created records start without an occupancy level (0); an edit keeps it or names one of the list.
    const QJsonValue occupancy = sent.value(QStringLiteral("OccupancyLevelID"));
    if (sent.contains(QStringLiteral("OccupancyLevelID")) && occupancy.toInt() != 0 &&
        !isKnown(data, OccupancyLevels, QStringLiteral("OccupancyLevelID"), occupancy))
        return QStringLiteral("Invalid occupancy level.");
    return QString();
}

// Builds the detail view from a copy of the stored record. It adds the device's serial number and
// name, plus the names behind the organisation, type, battery and occupancy IDs.
QJsonObject details(const QJsonObject& data, const QJsonObject& record)
{
    const QString id = record.value(DeviceID).toString();
    const QJsonObject device = SeedRecords::device(data, id);
    QJsonObject details = record;
    // Seeded records leave the site to their device.
    if (!details.contains(QStringLiteral("OrganisationID")))
        details.insert(QStringLiteral("OrganisationID"),
                       device.value(QStringLiteral("OrganisationID")).toInt());
    details.insert(QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber")).toString());
    details.insert(QStringLiteral("Name"), device.value(QStringLiteral("Name")).toString());
    // The organisation name uses the ID settled just above, so a seeded record without one is
    // named after its device's organisation.
    details.insert(
        QStringLiteral("OrganisationName"),
        SeedRecords::organisationName(data, details.value(QStringLiteral("OrganisationID")).toInt()));
    details.insert(QStringLiteral("KelvaronType"),
                   SeedRecords::textOf(data, InverterTypes, QStringLiteral("KelvaronTypeID"),
                                       record.value(QStringLiteral("KelvaronTypeID")),
                                       QStringLiteral("KelvaronType")));
    details.insert(QStringLiteral("BatteryType"),
                   SeedRecords::textOf(data, BatteryTypes, QStringLiteral("BatteryTypeID"),
                                       record.value(QStringLiteral("BatteryTypeID")),
                                       QStringLiteral("BatteryType")));
    details.insert(QStringLiteral("OccupancyLevel"),
                   SeedRecords::textOf(data, OccupancyLevels, QStringLiteral("OccupancyLevelID"),
                                       record.value(QStringLiteral("OccupancyLevelID")),
                                       QStringLiteral("OccupancyLevel")));
    // These stored fields are left out of the reply, so BatteryCapacity set by
    // SetBatCapacitySetting is never returned here.
    for (const char* internal : {"BatteryCapacity", "ControlEnabled", "ActiveSubscription", "SetupComplete"})
        details.remove(QLatin1String(internal));
    return details;
}

// Registers a handler that returns a whole lookup collection as stored. The collection name is
// copied into the lambda, while the server is held by reference and must outlive it.
void installLookup(StandInServer& server, const QString& path, const QString& collection)
{
    server.setHandler(path, [&server, collection](const RecordedRequest&) {
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       SeedRecords::collection(server.data(), collection));
    });
}

} // namespace

// Registers every Kelvaron setup endpoint; each handler reads server.data() when it runs, so
// earlier changes show up in later replies.
void installKelvaronSetupHandlers(StandInServer& server)
{
    installLookup(server, QStringLiteral("/KelvaronController/GetInverterTypes"), InverterTypes);
    installLookup(server, QStringLiteral("/KelvaronController/GetBatteryTypes"), BatteryTypes);
    installLookup(server, QStringLiteral("/KelvaronController/GetOccupancyLevels"), OccupancyLevels);

    server.setHandler(
        QStringLiteral("/KelvaronController/GetKelvaronSetupDevices"), [&server](const RecordedRequest&) {
            const QJsonObject& data = server.data();
            QJsonArray list;
            for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
                const QJsonObject device = entry.toObject();
                const QString id = device.value(DeviceID).toString();
                // Only inverters without a Kelvaron record are listed; isSetupDevice looks the
                // same device up again by its ID.
                if (!isSetupDevice(data, id))
                    continue;
                // A device with no setup location gets an empty area and 0 for both coordinates.
                const QJsonObject location = SeedRecords::find(data, Locations, DeviceID, id);
                const int site = device.value(QStringLiteral("OrganisationID")).toInt();
                list.append(QJsonObject{
                    {DeviceID, id},
                    {QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber")).toString()},
                    {QStringLiteral("OrganisationID"), site},
                    {QStringLiteral("Organisation"), SeedRecords::organisationName(data, site)},
                    {QStringLiteral("LoadsheddingAreaID"),
                     location.value(QStringLiteral("LoadsheddingAreaID")).toString()},
                    {QStringLiteral("LoadsheddingArea"),
                     location.value(QStringLiteral("LoadsheddingArea")).toString()},
                    {QStringLiteral("Latitude"), location.value(QStringLiteral("Latitude")).toDouble()},
                    {QStringLiteral("Longitude"), location.value(QStringLiteral("Longitude")).toDouble()},
                });
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });

    server.setHandler(
        QStringLiteral("/KelvaronController/SearchLoadsheddingAreas"),
        [&server](const RecordedRequest& request) {
            // A missing or empty Area matches every area, since contains with empty text is true.
            // Name and region are matched case-insensitively.
            const QString text = request.json().value(QStringLiteral("Area")).toString();
            QJsonArray found;
            for (const QJsonValue& entry : SeedRecords::collection(server.data(), Areas)) {
                const QJsonObject area = entry.toObject();
                if (area.value(QStringLiteral("Name")).toString().contains(text, Qt::CaseInsensitive) ||
                    area.value(QStringLiteral("Region")).toString().contains(text, Qt::CaseInsensitive))
                    found.append(area);
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), found);
        });

    server.setHandler(QStringLiteral("/KelvaronController/GetLatestSettingsPost"),
                      [&server](const RecordedRequest& request) {
                          const QString id = request.json().value(DeviceID).toString();
                          // The device must have a Kelvaron record; one with no posts still
                          // succeeds with an empty list.
                          if (indexOfDevice(SeedRecords::collection(server.data(), Devices), id) < 0)
                              return unknownDevice();
                          QJsonArray rows;
                          for (const QJsonValue& entry : SeedRecords::collection(server.data(), Posts)) {
                              QJsonObject row = entry.toObject();
                              if (row.value(DeviceID).toString() != id)
                                  continue;
                              // Each matching post goes out as stored, less its DeviceID.
                              row.remove(DeviceID);
                              rows.append(row);
                          }
                          return StandInServer::envelope(true, QStringLiteral("Success"), rows);
                      });

    server.setHandler(QStringLiteral("/KelvaronController/GetKelvaronDetails"),
                      [&server](const RecordedRequest& request) {
                          const QJsonArray records = SeedRecords::collection(server.data(), Devices);
                          // An unknown DeviceID is refused; otherwise the detail object is wrapped
                          // under KelvaronDetails.
                          const int index = indexOfDevice(records, request.json().value(DeviceID).toString());
                          if (index < 0)
                              return unknownDevice();
                          return StandInServer::envelope(
                              true, QStringLiteral("Success"),
                              QJsonObject{{QStringLiteral("KelvaronDetails"),
                                           details(server.data(), records.at(index).toObject())}});
                      });

    server.setHandler(QStringLiteral("/KelvaronController/CreateKelvaronMetaData"),
                      [&server](const RecordedRequest& request) {
                          QJsonObject& data = server.data();
                          const QJsonObject sent =
                              request.json().value(QStringLiteral("KelvaronMetaDataObject")).toObject();
                          const QString id = sent.value(DeviceID).toString();
                          // Checks run in order: the device must be awaiting setup, the type IDs
                          // must be known, then changeBodyProblem is asked about the request path
                          // and raw body. The first refusal is returned and nothing is stored.
                          if (!isSetupDevice(data, id))
                              return StandInServer::envelope(
                                  false,
                                  QStringLiteral("The device is not an inverter waiting to be set up."));
                          QString refused = typeCheck(data, sent);
                          if (refused.isEmpty())
                              refused = changeBodyProblem(request.path, request.body);
                          if (!refused.isEmpty())
                              return StandInServer::envelope(false, refused);
                          // A new record starts with no occupancy level, zero battery capacity,
                          // enabled, control and subscription off and setup complete. Its weather
                          // site ID is one above the largest stored, e.g. 5 when the largest is 4.
                          QJsonObject record{
                              {DeviceID, id},
                              {QStringLiteral("OccupancyLevelID"), 0},
                              {QStringLiteral("BatteryCapacity"), 0},
                              {QStringLiteral("SolarWeatherSiteID"),
                               largest(data, QStringLiteral("SolarWeatherSiteID")) + 1},
                              {QStringLiteral("IsEnabled"), true},
                              {QStringLiteral("ControlEnabled"), false},
                              {QStringLiteral("ActiveSubscription"), false},
                              {QStringLiteral("SetupComplete"), true},
                          };
                          // Called with isEdit false, so the OccupancyLevelID and
                          // SolarWeatherSiteID set above are kept.
                          applyMetaData(data, sent, record, false);
                          // Once this record is stored the device leaves the setup list, so a
                          // second create for it is refused.
                          QJsonArray records = SeedRecords::collection(data, Devices);
                          records.append(record);
                          data.insert(Devices, records);
                          return StandInServer::envelope(true, QStringLiteral("Success"));
                      });

    server.setHandler(QStringLiteral("/KelvaronController/UpdateKelvaronMetaData"),
                      [&server](const RecordedRequest& request) {
                          QJsonObject& data = server.data();
                          const QJsonObject sent =
                              request.json().value(QStringLiteral("KelvaronMetaDataObject")).toObject();
                          QJsonArray records = SeedRecords::collection(data, Devices);
                          // Unlike create, an update needs an existing Kelvaron record and does
                          // not check again that the device is an inverter.
                          const int index = indexOfDevice(records, sent.value(DeviceID).toString());
                          if (index < 0)
                              return unknownDevice();
                          QString refused = typeCheck(data, sent);
                          if (refused.isEmpty())
                              refused = changeBodyProblem(request.path, request.body);
                          if (!refused.isEmpty())
                              return StandInServer::envelope(false, refused);
                          QJsonObject record = records.at(index).toObject();
                          // Fields applyMetaData does not touch, such as IsEnabled and
                          // BatteryCapacity, keep their stored values.
                          applyMetaData(data, sent, record, true);
                          records.replace(index, record);
                          data.insert(Devices, records);
                          return StandInServer::envelope(true, QStringLiteral("Success"));
                      });

    server.setHandler(
        QStringLiteral("/KelvaronController/DeleteKelvaron"), [&server](const RecordedRequest& request) {
            QJsonObject& data = server.data();
            const QString id = request.json().value(DeviceID).toString();
            QJsonArray records = SeedRecords::collection(data, Devices);
            const int index = indexOfDevice(records, id);
            if (index < 0)
                return unknownDevice();
            // The record is taken out first so its area and coordinates can be written into the
            // device's setup location afterwards.
            const QJsonObject record = records.takeAt(index).toObject();
            data.insert(Devices, records);

            QJsonArray locations = SeedRecords::collection(data, Locations);
            // The first existing location for the device is removed before the new one is
            // appended, so setup lookups by DeviceID find the deleted record's values.
            const int located = indexOfDevice(locations, id);
            if (located >= 0)
                locations.removeAt(located);
            QJsonObject location{{DeviceID, id}};
            // A key the record lacks is left out of the location, as inserting an undefined
            // QJsonValue removes the key; the setup list then shows empty text or 0 for it.
            for (const char* key : {"LoadsheddingAreaID", "LoadsheddingArea", "Latitude", "Longitude"})
                location.insert(QLatin1String(key), record.value(QLatin1String(key)));
            locations.append(location);
            data.insert(Locations, locations);
            return StandInServer::envelope(true, QStringLiteral("Success"));
        });

    server.setHandler(QStringLiteral("/KelvaronController/EnableDisableKelvaron"),
                      [&server](const RecordedRequest& request) {
                          QJsonObject& data = server.data();
                          QJsonArray records = SeedRecords::collection(data, Devices);
                          const QJsonArray ids = request.json().value(QStringLiteral("DeviceIDs")).toArray();
                          // Every ID is checked before anything changes, so one unknown ID refuses
                          // the whole request and no flag is flipped.
                          for (const QJsonValue& id : ids) {
                              if (indexOfDevice(records, id.toString()) < 0)
                                  return StandInServer::envelope(
                                      false,
                                      QStringLiteral("Unknown Kelvaron device: %1.").arg(id.toString()));
                          }
                          for (const QJsonValue& id : ids) {
                              const int index = indexOfDevice(records, id.toString());
                              QJsonObject record = records.at(index).toObject();
                              // Flips each record's flag rather than setting a value. An ID listed
                              // twice is flipped twice and ends unchanged, and an empty list
                              // succeeds without change.
                              record.insert(QStringLiteral("IsEnabled"),
                                            !record.value(QStringLiteral("IsEnabled")).toBool());
                              records.replace(index, record);
                          }
                          data.insert(Devices, records);
                          return StandInServer::envelope(true, QStringLiteral("Success"));
                      });

    server.setHandler(QStringLiteral("/KelvaronController/SetBatCapacitySetting"),
                      [&server](const RecordedRequest& request) {
                          QJsonObject& data = server.data();
                          const QJsonObject body = request.json();
                          QJsonArray records = SeedRecords::collection(data, Devices);
                          const int index = indexOfDevice(records, body.value(DeviceID).toString());
                          if (index < 0)
                              return unknownDevice();
                          QJsonObject record = records.at(index).toObject();
                          // A missing Capacity is stored as 0; the value stays on the record but
                          // GetKelvaronDetails strips it.
                          record.insert(QStringLiteral("BatteryCapacity"),
                                        body.value(QStringLiteral("Capacity")).toInt());
                          records.replace(index, record);
                          data.insert(Devices, records);
                          return StandInServer::envelope(true, QStringLiteral("Success"));
                      });
}
