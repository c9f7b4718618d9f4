/*
 * Answers the lookup requests behind the device form's choice lists, reading server.data() without
 * changing it. Device types and units are renamed copies of whole collections. The three chained
 * levels share one handler body driven by the Level table. Each of those requests must give a
 * whole-number id of its parent, and only records whose parent member equals that id are answered,
 * trimmed to the level's keys. Template parameters hang below software versions in the same way,
 * with the unit's name resolved.
 */
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QStringList>

// The device types, the units and the lookup chain below a device type, each level filtered by the id
// of the level above it. The device form fills its choice lists from these.

namespace {

// One row of the chain: path is the route, and each record's idKey member must equal the id sent
// in the request.
struct Level {
    QString path;
    QString idKey;      // the body's member, and the parent id member of each record
    QString collection; // records of this level
    QStringList keys;   // members answered, in order
};

const QList<Level>& levels()
{
    // A function-local static, built on the first call and kept afterwards. Each row is copied
    // into its handler's lambda, so the handlers do not refer to this list.
    static const QList<Level> all{
        {QStringLiteral("/GetConfigNumbers"),
         QStringLiteral("DeviceTypeID"),
         QStringLiteral("configNumbers"),
         {"ConfigNumberID", "ConfigNumber", "PrimaryParameterCode", "SecondaryParameterCode"}},
        {QStringLiteral("/GetHardwareVersions"),
         QStringLiteral("ConfigNumberID"),
         QStringLiteral("hardwareVersions"),
         {"HardwareVersionID", "Version"}},
        {QStringLiteral("/GetSoftwareVersions"),
         QStringLiteral("HardwareVersionID"),
         QStringLiteral("softwareVersions"),
         {"SoftwareVersionID", "Version"}},
    };
    return all;
}

// The records of a collection under two other names: {idKey, nameKey} -> {idKey, answeredName}.
QJsonArray renamed(const QJsonObject& data, const QString& collection, const QString& idKey,
                   const QString& nameKey, const QString& answeredName)
{
    // Every record is answered with no filtering, and any other members are dropped.
    QJsonArray list;
    for (const QJsonValue& entry : SeedRecords::collection(data, collection)) {
        const QJsonObject record = entry.toObject();
        list.append(QJsonObject{{idKey, record.value(idKey)}, {answeredName, record.value(nameKey)}});
    }
    return list;
}

} // namespace

void installDeviceLookupHandlers(StandInServer& server)
{
    // The request body is not read; the whole collection is always answered.
    server.setHandler(QStringLiteral("/GetDeviceTypes"), [&server](const RecordedRequest&) {
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       renamed(server.data(), QStringLiteral("deviceTypes"),
                                               QStringLiteral("DeviceTypeID"), QStringLiteral("DeviceType"),
                                               QStringLiteral("Type")));
    });

    server.setHandler(QStringLiteral("/GetUnitsOfMeasurements"), [&server](const RecordedRequest&) {
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       renamed(server.data(), QStringLiteral("unitsOfMeasurement"),
                                               QStringLiteral("UnitOfMeasurementID"),
                                               QStringLiteral("UnitOfMeasurement"), QStringLiteral("Unit")));
    });

    for (const Level& level : levels()) {
        // level is captured by value, so each handler keeps its own path, key, collection and
        // member list.
        server.setHandler(level.path, [&server, level](const RecordedRequest& request) {
            const std::optional<int> id = DeviceRecords::wholeNumber(request.json().value(level.idKey));
            // A missing or non-whole id is refused with a message naming the key, e.g. "Invalid
            // ConfigNumberID supplied." for /GetHardwareVersions.
            if (!id)
                return StandInServer::envelope(false,
                                               QStringLiteral("Invalid %1 supplied.").arg(level.idKey));
            QJsonArray list;
            for (const QJsonValue& entry : SeedRecords::collection(server.data(), level.collection)) {
                const QJsonObject record = entry.toObject();
                // The parent member is read through toInt, so a record without it matches only an
                // id of 0.
                if (record.value(level.idKey).toInt() != *id)
                    continue;
                QJsonObject answered;
                // Members are copied in the order of level.keys.
                for (const QString& key : level.keys)
                    answered.insert(key, record.value(key));
                list.append(answered);
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });
    }

    server.setHandler(QStringLiteral("/GetTemplateParameters"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        // Same rule as the chained levels: the SoftwareVersionID must be a whole number.
        const std::optional<int> id = DeviceRecords::wholeNumber(request.json().value("SoftwareVersionID"));
        if (!id)
            return StandInServer::envelope(false, QStringLiteral("Invalid SoftwareVersionID supplied."));
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("templateParameters"))) {
            const QJsonObject parameter = entry.toObject();
            if (parameter.value(QStringLiteral("SoftwareVersionID")).toInt() != *id)
                continue;
            // The unit id is kept in the answer, and its name is resolved through
            // DeviceRecords::unitName.
            const int unit = parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt();
            list.append(QJsonObject{
                {QStringLiteral("Code"), parameter.value(QStringLiteral("Code"))},
                {QStringLiteral("Name"), parameter.value(QStringLiteral("Name"))},
                {QStringLiteral("Unit"), DeviceRecords::unitName(data, unit)},
                {QStringLiteral("UnitOfMeasurementID"), unit},
                {QStringLiteral("Formula"), parameter.value(QStringLiteral("Formula"))},
                {QStringLiteral("IsUsed"), parameter.value(QStringLiteral("IsUsed")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
