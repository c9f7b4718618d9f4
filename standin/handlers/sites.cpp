/*
 * Answers three organisation lookups from the seed data: sites that are not parents, with their
 * parent's name and their device and user counts; the parent records alone; and every record in a
 * short form. Each handler reads the "organisations" collection again on every request. Changes
 * other handlers make to users or devices therefore show in the counts at once.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

namespace {

// Counts devices whose OrganisationID equals site by scanning the whole "devices" collection. A
// device without that field reads as 0.
int devicesAt(const QJsonObject& data, int site)
{
    int count = 0;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices")))
        count += entry.toObject().value(QStringLiteral("OrganisationID")).toInt() == site ? 1 : 0;
    return count;
}

// Counts users whose list from SeedRecords::sitesOfUser contains site. Because contains is a
// yes-or-no test, each user adds at most 1, however often the site appears.
int usersAt(const QJsonObject& data, int site)
{
    int count = 0;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("users")))
        count += SeedRecords::sitesOfUser(entry.toObject()).contains(site) ? 1 : 0;
    return count;
}

} // namespace

void installSiteHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetOrganisations"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray sites;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("organisations"))) {
            const QJsonObject record = entry.toObject();
            // Parent records are left out here; /GetParents serves them.
            if (record.value(QStringLiteral("IsParent")).toBool())
                continue;
            // The counts below call devicesAt and usersAt once per site, so each reply scans
            // devices and users once for every site it lists.
            const int id = record.value(QStringLiteral("OrganisationID")).toInt();
            // The stored ClientNumber goes out under the reply key QLNVRNumber, and Parent holds
            // the parent's name looked up from ParentID.
            sites.append(QJsonObject{
                {QStringLiteral("OrganisationID"), id},
                {QStringLiteral("Name"), record.value(QStringLiteral("Name"))},
                {QStringLiteral("Parent"),
                 SeedRecords::organisationName(data, record.value(QStringLiteral("ParentID")).toInt())},
                {QStringLiteral("ContactPerson"), record.value(QStringLiteral("ContactPerson"))},
                {QStringLiteral("QLNVRNumber"), record.value(QStringLiteral("ClientNumber"))},
                {QStringLiteral("TotalDevices"), devicesAt(data, id)},
                {QStringLiteral("TotalUsers"), usersAt(data, id)},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), sites);
    });

    server.setHandler(QStringLiteral("/GetParents"), [&server](const RecordedRequest&) {
        QJsonArray parents;
        for (const QJsonValue& entry :
             SeedRecords::collection(server.data(), QStringLiteral("organisations"))) {
            const QJsonObject record = entry.toObject();
            if (!record.value(QStringLiteral("IsParent")).toBool())
                continue;
            parents.append(QJsonObject{
                {QStringLiteral("OrganisationID"), record.value(QStringLiteral("OrganisationID"))},
                {QStringLiteral("Name"), record.value(QStringLiteral("Name"))},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), parents);
    });

    server.setHandler(QStringLiteral("/GetOrganisationsAndParents"), [&server](const RecordedRequest&) {
        QJsonArray entities;
        for (const QJsonValue& entry :
             SeedRecords::collection(server.data(), QStringLiteral("organisations"))) {
            const QJsonObject record = entry.toObject();
            // toInt and toBool turn a missing ParentID or IsParent into 0 and false, so every
            // entity carries both fields.
            entities.append(QJsonObject{
                {QStringLiteral("OrganisationID"), record.value(QStringLiteral("OrganisationID"))},
                {QStringLiteral("Name"), record.value(QStringLiteral("Name"))},
                {QStringLiteral("ParentID"), record.value(QStringLiteral("ParentID")).toInt()},
                {QStringLiteral("IsParent"), record.value(QStringLiteral("IsParent")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), entities);
    });
}
