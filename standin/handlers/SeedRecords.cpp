/*
 * Reads the seed data as plain JSON. collection picks a named array, and find scans it for the
 * first record whose id member equals the given value. The named helpers fix the collection and id
 * key for organisations, devices and users. Missing collections, records or members come back as
 * empty arrays, objects, strings or zero rather than as errors.
 */
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QStringList>

namespace SeedRecords {

QJsonArray collection(const QJsonObject& data, const QString& name)
{
    // A missing member, or one that is not an array, gives an empty array, so loops over it do
    // nothing.
    return data.value(name).toArray();
}

QJsonObject find(const QJsonObject& data, const QString& collectionName, const QString& idKey,
                 const QJsonValue& id)
{
    for (const QJsonValue& entry : collection(data, collectionName)) {
        const QJsonObject record = entry.toObject();
        // Whole JSON values are compared, so the id must have the stored type: devices and users
        // are looked up by text ids, organisations by numbers.
        if (record.value(idKey) == id)
            return record;
    }
    return QJsonObject();
}

QString textOf(const QJsonObject& data, const QString& collectionName, const QString& idKey,
               const QJsonValue& id, const QString& textKey)
{
    return find(data, collectionName, idKey, id).value(textKey).toString();
}

QJsonObject organisation(const QJsonObject& data, int organisationID)
{
    return find(data, QStringLiteral("organisations"), QStringLiteral("OrganisationID"), organisationID);
}

QString organisationName(const QJsonObject& data, int organisationID)
{
    return organisation(data, organisationID).value(QStringLiteral("Name")).toString();
}

QJsonObject device(const QJsonObject& data, const QString& deviceID)
{
    return find(data, QStringLiteral("devices"), QStringLiteral("DeviceID"), deviceID);
}

QJsonObject user(const QJsonObject& data, const QString& userID)
{
    return find(data, QStringLiteral("users"), QStringLiteral("UserID"), userID);
}

QList<int> sitesOfUser(const QJsonObject& user)
{
    QList<int> sites;
    for (const QJsonValue& entry : user.value(QStringLiteral("Organisations")).toArray())
        sites.append(entry.toObject().value(QStringLiteral("OrganisationID")).toInt());
    return sites;
}

QString siteNamesOfUser(const QJsonObject& data, const QJsonObject& user)
{
    QStringList names;
    for (int site : sitesOfUser(user))
        names.append(organisationName(data, site));
    return names.join(QStringLiteral(", "));
}

int organisationIdOf(const QJsonObject& body)
{
    const QJsonValue id = body.value(QStringLiteral("OrganisationID"));
    // Uses the same whole-number test as BodySchema's Whole kind, so 12.5 or a text id gives 0.
    if (!id.isDouble() || id.toDouble() != double(id.toInt()))
        return 0;
    return id.toInt();
}

StandInReply resultReply(int code)
{
    return StandInServer::envelope(true, QStringLiteral("Success"),
                                   QJsonObject{{QStringLiteral("Status"), code}});
}

} // namespace SeedRecords
