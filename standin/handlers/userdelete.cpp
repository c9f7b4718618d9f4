/*
 * Removes one user from the shared records, or grants sites and roles to several users at once,
 * answering with the numeric codes the client expects. Both operations run every check first and
 * write nothing until all have passed, so a refusal leaves the data as it was. When a band or
 * report blocks a deletion, the answer comes through followUp and names the blocking item by id
 * and title. Otherwise users, accounts, every band's severities and every report are rewritten
 * without the user. bulkUsers checks sites, roles and users, then merges the requested sites into
 * each chosen user.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QSet>

// Deleting a user and giving sites to several users at once. A user is refused deletion while being
// the only member of a band or the only recipient of a report; otherwise it goes from every record.

namespace {

const QString Users = QStringLiteral("users");
// The bands are stored in the "notifications" collection.
const QString Bands = QStringLiteral("notifications");
const QString Reports = QStringLiteral("reports");

// Codes 4 and 5 are answered through followUp, not resultReply.
enum DeleteCode {
    Deleted = 0,
    DeleteMissingField = 2,
    DeleteUnknownUser = 3,
    SoleInBand = 4,
    SoleInReport = 5
};
// These use the same numbers as AlterCode in userchanges.cpp for the matching cases: 2, 6, 7 and
// 9.
enum BulkCode {
    BulkDone = 0,
    BulkMissingField = 2,
    BulkUnknownSite = 6,
    BulkUnknownRole = 7,
    BulkUnknownUser = 9
};

// A JSON number with no fraction: 7 passes, while 2.5 and the string "7" fail.
bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// The union of UserIDs over all of a band's severities, so a user listed under two severities
// counts once.
QSet<QString> bandMembers(const QJsonObject& band)
{
    QSet<QString> members;
    for (const QJsonValue& severity : band.value(QStringLiteral("Severities")).toArray()) {
        for (const QJsonValue& member :
             severity.toObject().value(QStringLiteral("UsersInSeverity")).toArray())
            members.insert(member.toObject().value(QStringLiteral("UserID")).toString());
    }
    return members;
}

QSet<QString> reportRecipients(const QJsonObject& report)
{
    QSet<QString> recipients;
    for (const QJsonValue& member : report.value(QStringLiteral("UsersInServiceGroup")).toArray())
        recipients.insert(member.toObject().value(QStringLiteral("UserID")).toString());
    return recipients;
}

// Builds a new array holding every member whose UserID differs; the input array is not edited.
QJsonArray withoutUser(const QJsonArray& members, const QString& userID)
{
    QJsonArray kept;
    for (const QJsonValue& member : members) {
        if (member.toObject().value(QStringLiteral("UserID")).toString() != userID)
            kept.append(member);
    }
    return kept;
}

// Unlike resultReply, this answers with success true and carries the refusal in Status, together
// with the blocking item's id and description.
StandInReply followUp(int code, int itemID, const QString& description)
{
    return StandInServer::envelope(true, QStringLiteral("Success"),
                                   QJsonObject{{QStringLiteral("Status"), code},
                                               {QStringLiteral("ItemID"), itemID},
                                               {QStringLiteral("ItemDescription"), description}});
}

StandInReply deleteUser(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue idValue = body.value(QStringLiteral("UserID"));
    // UserEmail only has to be a string; its content is not used.
    if (!idValue.isString() || idValue.toString().isEmpty() ||
        !body.value(QStringLiteral("UserEmail")).isString())
        return SeedRecords::resultReply(DeleteMissingField);
    const QString userID = idValue.toString();
    QJsonObject& data = server.data();
    if (SeedRecords::user(data, userID).isEmpty())
        return SeedRecords::resultReply(DeleteUnknownUser);

    // A band blocks when its member set is exactly {userID}. A band with no members, or with
    // another member as well, does not block. Bands are checked before reports, and only the first
    // blocking item is reported.
    const QSet<QString> onlyThisUser{userID};
    for (const QJsonValue& entry : SeedRecords::collection(data, Bands)) {
        const QJsonObject band = entry.toObject();
        if (bandMembers(band) == onlyThisUser)
            return followUp(SoleInBand, band.value(QStringLiteral("NotificationBandID")).toInt(),
                            band.value(QStringLiteral("Title")).toString());
    }
    for (const QJsonValue& entry : SeedRecords::collection(data, Reports)) {
        const QJsonObject report = entry.toObject();
        if (reportRecipients(report) == onlyThisUser)
            return followUp(SoleInReport, report.value(QStringLiteral("ServiceGroupID")).toInt(),
                            report.value(QStringLiteral("GroupName")).toString());
    }

    // From here on every collection is rewritten, starting with the user's own record and all of
    // its accounts.
    QJsonArray users;
    for (const QJsonValue& entry : SeedRecords::collection(data, Users)) {
        if (entry.toObject().value(QStringLiteral("UserID")).toString() != userID)
            users.append(entry);
    }
    data.insert(Users, users);
    data.insert(QStringLiteral("accounts"),
                withoutUser(SeedRecords::collection(data, QStringLiteral("accounts")), userID));

    // Severities are kept even when they lose their last member; only this user's entries are
    // removed.
    QJsonArray bands;
    for (const QJsonValue& entry : SeedRecords::collection(data, Bands)) {
        QJsonObject band = entry.toObject();
        QJsonArray severities;
        for (const QJsonValue& severityValue : band.value(QStringLiteral("Severities")).toArray()) {
            QJsonObject severity = severityValue.toObject();
            severity.insert(QStringLiteral("UsersInSeverity"),
                            withoutUser(severity.value(QStringLiteral("UsersInSeverity")).toArray(), userID));
            severities.append(severity);
        }
        band.insert(QStringLiteral("Severities"), severities);
        bands.append(band);
    }
    data.insert(Bands, bands);

    QJsonArray reports;
    for (const QJsonValue& entry : SeedRecords::collection(data, Reports)) {
        QJsonObject report = entry.toObject();
        report.insert(QStringLiteral("UsersInServiceGroup"),
                      withoutUser(report.value(QStringLiteral("UsersInServiceGroup")).toArray(), userID));
        reports.append(report);
    }
    data.insert(Reports, reports);
    return SeedRecords::resultReply(Deleted);
}

// Each site with its roles is added to each user; where a user has the site already the roles are merged.
StandInReply bulkUsers(StandInServer& server, const QJsonObject& body)
{
    const QJsonObject object = body.value(QStringLiteral("UserObject")).toObject();
    const QJsonValue idsValue = object.value(QStringLiteral("UserIDs"));
    const QJsonValue sitesValue = object.value(QStringLiteral("Organisations"));
    // Both arrays must be non-empty, while UserEmail and Reason only have to be strings.
    if (!body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString() || !idsValue.isArray() || !sitesValue.isArray() ||
        idsValue.toArray().isEmpty() || sitesValue.toArray().isEmpty())
        return SeedRecords::resultReply(BulkMissingField);

    QJsonObject& data = server.data();
    // Requested sites as (site id, role ids) pairs in request order. Duplicate site ids stay
    // separate here and are merged one after another below.
    QList<std::pair<int, QList<int>>> sites;
    for (const QJsonValue& siteValue : sitesValue.toArray()) {
        const QJsonObject site = siteValue.toObject();
        const QJsonValue siteID = site.value(QStringLiteral("OrganisationID"));
        const QJsonValue rolesValue = site.value(QStringLiteral("Roles"));
        if (!isWholeNumber(siteID) || !rolesValue.isArray())
            return SeedRecords::resultReply(BulkMissingField);
        QList<int> roles;
        for (const QJsonValue& roleValue : rolesValue.toArray()) {
            const QJsonValue roleID = roleValue.toObject().value(QStringLiteral("RoleID"));
            if (!isWholeNumber(roleID))
                return SeedRecords::resultReply(BulkMissingField);
            roles.append(roleID.toInt());
        }
        sites.append({siteID.toInt(), roles});
    }
    // A parent organisation is refused the same way as an unknown one.
    for (const auto& site : std::as_const(sites)) {
        const QJsonObject organisation = SeedRecords::organisation(data, site.first);
        if (organisation.isEmpty() || organisation.value(QStringLiteral("IsParent")).toBool())
            return SeedRecords::resultReply(BulkUnknownSite);
    }
    for (const auto& site : std::as_const(sites)) {
        for (int roleID : site.second) {
            if (SeedRecords::find(data, QStringLiteral("userRoles"), QStringLiteral("UserRoleID"), roleID)
                    .isEmpty())
                return SeedRecords::resultReply(BulkUnknownRole);
        }
    }
    // Every id must name an existing user before any user is changed. Duplicate ids collapse in
    // the set, so each user is updated once.
    QSet<QString> userIDs;
    for (const QJsonValue& idValue : idsValue.toArray()) {
        if (!idValue.isString() || SeedRecords::user(data, idValue.toString()).isEmpty())
            return SeedRecords::resultReply(BulkUnknownUser);
        userIDs.insert(idValue.toString());
    }

    QJsonArray users = SeedRecords::collection(data, Users);
    for (qsizetype i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (!userIDs.contains(user.value(QStringLiteral("UserID")).toString()))
            continue;
        QJsonArray userSites = user.value(QStringLiteral("Organisations")).toArray();
        // Worked example: a user with site 4 and role 1 who is given site 4 with roles [1,2] and
        // site 5 with role [3] ends with site 4 roles [1,2] and a new site 5 with role 3. Roles
        // are never duplicated or removed.
        for (const auto& [siteID, roles] : std::as_const(sites)) {
            qsizetype at = 0;
            while (at < userSites.size() &&
                   userSites.at(at).toObject().value(QStringLiteral("OrganisationID")).toInt() != siteID)
                ++at;
            QJsonObject userSite = at < userSites.size()
                                       ? userSites.at(at).toObject()
                                       : QJsonObject{{QStringLiteral("OrganisationID"), siteID},
                                                     {QStringLiteral("Roles"), QJsonArray()}};
            QJsonArray userRoles = userSite.value(QStringLiteral("Roles")).toArray();
            for (int roleID : roles) {
                const QJsonObject role{{QStringLiteral("RoleID"), roleID}};
                // contains compares whole objects, so a stored role matches only when it is
                // exactly {RoleID: id}.
                if (!userRoles.contains(role))
                    userRoles.append(role);
            }
            userSite.insert(QStringLiteral("Roles"), userRoles);
            if (at < userSites.size())
                userSites.replace(at, userSite);
            else
                userSites.append(userSite);
        }
        user.insert(QStringLiteral("Organisations"), userSites);
        users.replace(i, user);
    }
    data.insert(Users, users);
    return SeedRecords::resultReply(BulkDone);
}

} // namespace

void installUserDeleteHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/DeleteUser"), [&server](const RecordedRequest& request) {
        return deleteUser(server, request.json());
    });
    server.setHandler(QStringLiteral("/BulkUsers"), [&server](const RecordedRequest& request) {
        return bulkUsers(server, request.json());
    });
}
