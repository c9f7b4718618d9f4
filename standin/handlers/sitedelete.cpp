/*
 * The handlers read or delete through server.data(). deleteOrganisation validates the body, checks
 * that the site exists and has no children, then calls removeSite. removeSite filters the
 * collections in a fixed order: organisations, then devices (after collecting their ids), then the
 * per-site collections, then users and accounts. Last, it removes references to dropped users from
 * the records that remain. The read handlers select a site's records with recordsOfSite and
 * reshape each one for the page.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QSet>

#include <functional>
#include <utility>

// What the site delete page reads of one site (its devices, notification bands, reports and
// notification log) and the delete itself, which removes the site and everything that belongs to it
// from the records, so that every list shows the change at once.

namespace {

const QString OrganisationIDKey = QStringLiteral("OrganisationID");

// Result codes of a delete, as the management API numbers them. The stand-in has no failure of its own
// to report as 1 ("something went wrong"); tests script it.
enum DeleteResult {
    Deleted = 0,
    MissingField = 2,
    UnknownOrganisation = 3,
    // Returned when any organisation names the site as its ParentID.
    HasChildren = 4,
};

// Matches on OrganisationID through toInt(), so records without that key count as site 0.
QJsonArray recordsOfSite(const QJsonObject& data, const QString& collection, int site)
{
    QJsonArray records;
    for (const QJsonValue& entry : SeedRecords::collection(data, collection)) {
        if (entry.toObject().value(OrganisationIDKey).toInt() == site)
            records.append(entry);
    }
    return records;
}

// The site of the device that measures a parameter; 0 when no device has it.
int siteOfParameter(const QJsonObject& data, int parameterID)
{
    // Devices are searched in collection order, and the first device listing the parameter decides
    // the site.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
        const QJsonObject device = entry.toObject();
        for (const QJsonValue& parameter : device.value(QStringLiteral("Parameters")).toArray()) {
            if (parameter.toObject().value(QStringLiteral("ParameterID")).toInt() == parameterID)
                return device.value(OrganisationIDKey).toInt();
        }
    }
    return 0;
}

// A band whose trigger zones watch a device of another site.
bool watchesAnotherSite(const QJsonObject& data, const QJsonObject& band)
{
    const int site = band.value(OrganisationIDKey).toInt();
    for (const QJsonValue& zone : band.value(QStringLiteral("TriggerZones")).toArray()) {
        const int owner = siteOfParameter(data, zone.toObject().value(QStringLiteral("ParameterID")).toInt());
        // A zone whose parameter belongs to no device gives owner 0 and is ignored.
        if (owner != 0 && owner != site)
            return true;
    }
    return false;
}

// Keeps the records of a collection for which keep() holds.
void keepRecords(QJsonObject& data, const QString& collection,
                 const std::function<bool(const QJsonObject&)>& keep)
{
    // The collection is always replaced in data by the kept records, even when nothing is dropped.
    QJsonArray kept;
    for (const QJsonValue& entry : SeedRecords::collection(data, collection)) {
        if (keep(entry.toObject()))
            kept.append(entry);
    }
    data.insert(collection, kept);
}

// Drops the entries of a list member that name a removed id.
QJsonArray withoutIds(const QJsonArray& entries, const QString& idKey, const QSet<QString>& removed)
{
    QJsonArray kept;
    for (const QJsonValue& entry : entries) {
        // Ids are compared through toString(), so an id is only matched when it is stored as a
        // JSON string.
        if (!removed.contains(entry.toObject().value(idKey).toString()))
            kept.append(entry);
    }
    return kept;
}

// Removes a site or parent without children with its devices, bands, reports, dashboard groups,
// control bands and log, takes it from its users, and removes the users that belonged to it alone.
void removeSite(QJsonObject& data, int site)
{
    // One predicate, reused for every collection keyed by OrganisationID.
    const auto elsewhere = [site](const QJsonObject& record) {
        return record.value(OrganisationIDKey).toInt() != site;
    };
    keepRecords(data, QStringLiteral("organisations"), elsewhere);

    // The site's device ids are collected before the devices are dropped, because kelvaronDevices
    // records are matched by DeviceID, not by site.
    QSet<QString> removedDevices;
    for (const QJsonValue& entry : recordsOfSite(data, QStringLiteral("devices"), site))
        removedDevices.insert(entry.toObject().value(QStringLiteral("DeviceID")).toString());
    keepRecords(data, QStringLiteral("devices"), elsewhere);
    keepRecords(data, QStringLiteral("kelvaronDevices"), [&removedDevices](const QJsonObject& record) {
        return !removedDevices.contains(record.value(QStringLiteral("DeviceID")).toString());
    });

    // These collections are filtered by site alone; references to removed users inside the kept
    // records are handled further down.
    for (const QString& collection :
         {QStringLiteral("notifications"), QStringLiteral("reports"), QStringLiteral("dashboardGroups"),
          QStringLiteral("controlBands"), QStringLiteral("notificationLog")})
        keepRecords(data, collection, elsewhere);

    QSet<QString> removedUsers;
    QJsonArray users;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("users"))) {
        QJsonObject user = entry.toObject();
        const QList<int> sites = SeedRecords::sitesOfUser(user);
        // Each user falls into one of three cases. A user without the site is kept unchanged. A
        // user of this site alone is dropped and their id recorded. A user of several sites loses
        // only this site's membership.
        if (!sites.contains(site)) {
            users.append(user);
            continue;
        }
        if (sites.size() == 1) {
            // The user is left out of the new array and their id is kept for the account and
            // reference cleanup.
            removedUsers.insert(user.value(QStringLiteral("UserID")).toString());
            continue;
        }
        QJsonArray memberships;
        for (const QJsonValue& membership : user.value(QStringLiteral("Organisations")).toArray()) {
            if (membership.toObject().value(OrganisationIDKey).toInt() != site)
                memberships.append(membership);
        }
        user.insert(QStringLiteral("Organisations"), memberships);
        users.append(user);
    }
    data.insert(QStringLiteral("users"), users);
    // Accounts go with their removed users; accounts of users who stay are kept.
    keepRecords(data, QStringLiteral("accounts"), [&removedUsers](const QJsonObject& account) {
        return !removedUsers.contains(account.value(QStringLiteral("UserID")).toString());
    });
    // If no user was removed, no other record can name one, so the scrub is skipped.
    if (removedUsers.isEmpty())
        return;

    // Other sites' records may still name a removed user.
    const QString userID = QStringLiteral("UserID");
    QJsonArray bands;
    // Only bands of other sites remain at this point; each severity's UsersInSeverity list loses
    // the removed users.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("notifications"))) {
        QJsonObject band = entry.toObject();
        QJsonArray severities;
        for (const QJsonValue& severityEntry : band.value(QStringLiteral("Severities")).toArray()) {
            QJsonObject severity = severityEntry.toObject();
            severity.insert(QStringLiteral("UsersInSeverity"),
                            withoutIds(severity.value(QStringLiteral("UsersInSeverity")).toArray(), userID,
                                       removedUsers));
            severities.append(severity);
        }
        band.insert(QStringLiteral("Severities"), severities);
        bands.append(band);
    }
    data.insert(QStringLiteral("notifications"), bands);
    // Reports and dashboard groups hold user lists under different member names, so the same scrub
    // runs over both.
    for (const auto& [collection, member] :
         {std::pair{QStringLiteral("reports"), QStringLiteral("UsersInServiceGroup")},
          std::pair{QStringLiteral("dashboardGroups"), QStringLiteral("UsersInDashboardGroup")}}) {
        QJsonArray records;
        for (const QJsonValue& entry : SeedRecords::collection(data, collection)) {
            QJsonObject record = entry.toObject();
            record.insert(member, withoutIds(record.value(member).toArray(), userID, removedUsers));
            records.append(record);
        }
        data.insert(collection, records);
    }
}

StandInReply deleteOrganisation(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue id = body.value(OrganisationIDKey);
    // The id must be a whole JSON number and UserEmail must be non-empty. OverrideRequest only has
    // to be a boolean, and its value is not used.
    const bool complete = id.isDouble() && id.toDouble() == double(id.toInt()) &&
                          !body.value(QStringLiteral("UserEmail")).toString().isEmpty() &&
                          body.value(QStringLiteral("Reason")).isString() &&
                          body.value(QStringLiteral("OverrideRequest")).isBool();
    if (!complete)
        return SeedRecords::resultReply(MissingField);

    const int site = id.toInt();
    QJsonObject& data = server.data();
    // The checks run in this order: missing field, then unknown site, then children. The first
    // failure answers and leaves the records untouched.
    if (SeedRecords::organisation(data, site).isEmpty())
        return SeedRecords::resultReply(UnknownOrganisation);
    // Any child blocks the delete: site 4 with a record whose ParentID is 4 answers 4.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("organisations"))) {
        if (entry.toObject().value(QStringLiteral("ParentID")).toInt() == site)
            return SeedRecords::resultReply(HasChildren);
    }
    removeSite(data, site);
    return SeedRecords::resultReply(Deleted);
}

} // namespace

void installSiteDeleteHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/DeleteOrganisation"), [&server](const RecordedRequest& request) {
        return deleteOrganisation(server, request.json());
    });

    server.setHandler(
        QStringLiteral("/GetDeviceDetailsInOrganisation"), [&server](const RecordedRequest& request) {
            // Only the device id, serial number and name of each device of the site are returned.
            const int site = SeedRecords::organisationIdOf(request.json());
            QJsonArray list;
            for (const QJsonValue& entry : recordsOfSite(server.data(), QStringLiteral("devices"), site)) {
                const QJsonObject device = entry.toObject();
                list.append(QJsonObject{
                    {QStringLiteral("DeviceID"), device.value(QStringLiteral("DeviceID"))},
                    {QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber"))},
                    {QStringLiteral("Name"), device.value(QStringLiteral("Name"))},
                });
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });

    server.setHandler(
        QStringLiteral("/GetOrganisationNotifications"), [&server](const RecordedRequest& request) {
            const QJsonObject& data = server.data();
            const int site = SeedRecords::organisationIdOf(request.json());
            QJsonArray list;
            for (const QJsonValue& entry : recordsOfSite(data, QStringLiteral("notifications"), site)) {
                const QJsonObject band = entry.toObject();
                list.append(QJsonObject{
                    {QStringLiteral("NotificationBandID"), band.value(QStringLiteral("NotificationBandID"))},
                    {QStringLiteral("Notification"), band.value(QStringLiteral("Title"))},
                    {QStringLiteral("Hysteresis"), band.value(QStringLiteral("Hysteresis"))},
                    {QStringLiteral("Ignore"), band.value(QStringLiteral("Ignore"))},
                    {QStringLiteral("NotificationType"),
                     SeedRecords::textOf(
                         data, QStringLiteral("notificationTypes"), QStringLiteral("NotificationTypeID"),
                         band.value(QStringLiteral("NotificationTypeID")), QStringLiteral("Type"))},
                    {QStringLiteral("IsEnabled"), band.value(QStringLiteral("IsEnabled")).toBool()},
                    {QStringLiteral("HasMatchingNotificationBandIDWithDifferentOrganisation"),
                     watchesAnotherSite(data, band)},
                });
            }
            return StandInServer::envelope(true, QStringLiteral("Success"), list);
        });

    server.setHandler(QStringLiteral("/GetReportsInOrganisation"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const int site = SeedRecords::organisationIdOf(request.json());
        QJsonArray list;
        for (const QJsonValue& entry : recordsOfSite(data, QStringLiteral("reports"), site)) {
            const QJsonObject report = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("ServiceGroupID"), report.value(QStringLiteral("ServiceGroupID"))},
                {QStringLiteral("GroupName"), report.value(QStringLiteral("GroupName"))},
                {QStringLiteral("RunType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("frequencyTypes"), QStringLiteral("FrequencyTypeID"),
                     report.value(QStringLiteral("FrequencyTypeID")), QStringLiteral("FrequencyType"))},
                {QStringLiteral("LastRunTime"), report.value(QStringLiteral("LastRunTime"))},
                {QStringLiteral("IsEnabled"), report.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    // The server's path is spelled this way.
    server.setHandler(QStringLiteral("/GetOrgansiationNotificationLog"),
                      [&server](const RecordedRequest& request) {
                          // Each log entry is returned whole, minus its log id and site key.
                          const int site = SeedRecords::organisationIdOf(request.json());
                          QJsonArray list;
                          for (const QJsonValue& entry :
                               recordsOfSite(server.data(), QStringLiteral("notificationLog"), site)) {
                              QJsonObject logEntry = entry.toObject();
                              logEntry.remove(QStringLiteral("NotificationLogID"));
                              logEntry.remove(OrganisationIDKey);
                              list.append(logEntry);
                          }
                          return StandInServer::envelope(true, QStringLiteral("Success"), list);
                      });
}
