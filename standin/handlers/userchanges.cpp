/*
 * Checks a create or edit body, turns it into a stored user record and applies it to the server's
 * shared data, answering with numeric codes through SeedRecords::resultReply. alterUser runs its
 * checks in a fixed order: the edited user's id, then userOf's shape, character, e-mail, phone,
 * site and role checks, then e-mail uniqueness. It writes nothing until all of them pass, so a
 * refused request leaves the records as they were. detailOf turns a stored user back into the
 * detail shape, with site and role names looked up. resetPassword copies the seed's reset
 * credentials onto the user's accounts. The handlers capture the server by reference, so it must
 * outlive them.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <optional>
#include <variant>

// The role list, one user's detail, creating and editing a user, and the password reset. Changes are
// written to the "users" collection (and a signed-in account's e-mail and password to "accounts"), so
// every list and detail shows them at once.

namespace {

// Keys of the collections this file rewrites; every write replaces the whole array in
// server.data().
const QString Users = QStringLiteral("users");
const QString Accounts = QStringLiteral("accounts");

// Result codes of a create or an edit, as the management API numbers them.
enum AlterCode {
    Done = 0,
    MissingField = 2,
    SpecialCharacters = 3,
    BadEmail = 4,
    BadPhone = 5,
    UnknownOrganisation = 6,
    UnknownRole = 7,
    EmailTaken = 8,
    UnknownUser = 9,
    NothingToUpdate = 10,
};

// Reset codes are numbered on their own: 3 means an unknown user here but SpecialCharacters in
// AlterCode.
enum ResetCode { ResetDone = 0, ResetMissingField = 2, ResetUnknownUser = 3 };

// Text fields that every create or edit must send as strings and that detailOf copies back out;
// the stored key is "Lastname", with a lower-case n.
const QStringList TextKeys = {"FirstName", "Lastname", "Email", "Title", "ContactNumber"};

// The match covers the whole string: anchoredPattern makes a partial match, such as a valid
// address followed by a space, fail. The expression is compiled anew on each call.
bool matches(const QString& pattern, const QString& text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// True only for a JSON number with no fraction: 7 and 7.0 pass, while 2.5 and the string "7" fail,
// so ids can be stored as ints with nothing lost.
bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// Linear search by exact, case-sensitive UserID, giving -1 when absent. alterUser also uses -1 as
// "no row to skip" when creating.
int indexOfUser(const QJsonArray& users, const QString& userID)
{
    for (qsizetype i = 0; i < users.size(); ++i) {
        if (users.at(i).toObject().value(QStringLiteral("UserID")).toString() == userID)
            return int(i);
    }
    return -1;
}

// Looks up the role's name in "userRoles"; userOf treats an empty result as an unknown role.
QString roleName(const QJsonObject& data, const QJsonValue& roleID)
{
    return SeedRecords::textOf(data, QStringLiteral("userRoles"), QStringLiteral("UserRoleID"), roleID,
                               QStringLiteral("Role"));
}

// The stored form of a create or edit body's user, or the code that refuses it. Ids of sites and roles
// must be whole numbers; names the client may add are dropped.
std::variant<QJsonObject, AlterCode> userOf(const QJsonObject& data, const QJsonObject& body)
{
    // UserEmail and Reason are only checked for being strings; neither is stored.
    const QJsonValue userValue = body.value(QStringLiteral("UserObject"));
    if (!userValue.isObject() || !body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString())
        return MissingField;
    const QJsonObject user = userValue.toObject();

    QJsonObject record;
    // A TextKeys field that is absent or not a string refuses the whole body. Title and
    // ContactNumber may still be empty here, but ContactNumber must later match the phone pattern.
    for (const QString& key : TextKeys) {
        if (!user.value(key).isString())
            return MissingField;
        record.insert(key, user.value(key).toString());
    }
    // Only these three must be non-empty, so an empty Title is accepted.
    for (const char* required : {"FirstName", "Lastname", "Email"}) {
        if (record.value(QLatin1String(required)).toString().isEmpty())
            return MissingField;
    }

    const QJsonValue sitesValue = user.value(QStringLiteral("Organisations"));
    if (!sitesValue.isArray())
        return MissingField;
    QJsonArray sites;
    // Each site entry is rebuilt with int ids as {OrganisationID, Roles:[{RoleID}]}. A non-object
    // entry reads as an empty object and fails the id check. An empty Organisations array is
    // accepted and gives a user with no sites.
    for (const QJsonValue& siteValue : sitesValue.toArray()) {
        const QJsonObject site = siteValue.toObject();
        const QJsonValue rolesValue = site.value(QStringLiteral("Roles"));
        if (!isWholeNumber(site.value(QStringLiteral("OrganisationID"))) || !rolesValue.isArray())
            return MissingField;
        QJsonArray roles;
        for (const QJsonValue& roleValue : rolesValue.toArray()) {
            const QJsonValue roleID = roleValue.toObject().value(QStringLiteral("RoleID"));
            if (!isWholeNumber(roleID))
                return MissingField;
            roles.append(QJsonObject{{QStringLiteral("RoleID"), roleID.toInt()}});
        }
        sites.append(QJsonObject{
            {QStringLiteral("OrganisationID"), site.value(QStringLiteral("OrganisationID")).toInt()},
            {QStringLiteral("Roles"), roles},
        });
    }
    record.insert(QStringLiteral("Organisations"), sites);

    // Names may hold letters, digits, spaces, apostrophes, hyphens and full stops, but none of the
    // listed symbols; for example "O'Neil-Smith" passes and "A#B" fails.
    const QString specials = QStringLiteral("[^`~@#$%^*+={}\\[\\]|\\\\/:;\"<>]*");
    if (!matches(specials, record.value("FirstName").toString()) ||
        !matches(specials, record.value("Lastname").toString()))
        return SpecialCharacters;
    if (!matches(QStringLiteral("[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}"),
                 record.value("Email").toString().toUpper()))
        return BadEmail;
    // The number must be exactly ten digits starting with 0: "0412345678" passes, while
    // "412345678" and "04 1234 5678" fail.
    if (!matches(QStringLiteral("0[0-9]{9}"), record.value("ContactNumber").toString()))
        return BadPhone;

    // Sites and roles are checked only after the format checks, so a body with both a bad phone
    // and an unknown site gets BadPhone. A parent organisation counts as unknown, so users attach
    // only to sites that are not parents.
    for (const QJsonValue& siteValue : std::as_const(sites)) {
        const QJsonObject site = siteValue.toObject();
        const QJsonObject organisation =
            SeedRecords::organisation(data, site.value(QStringLiteral("OrganisationID")).toInt());
        if (organisation.isEmpty() || organisation.value(QStringLiteral("IsParent")).toBool())
            return UnknownOrganisation;
    }
    // A role id that names no "userRoles" entry, under any of the sites, refuses the whole body.
    for (const QJsonValue& siteValue : std::as_const(sites)) {
        for (const QJsonValue& role : siteValue.toObject().value(QStringLiteral("Roles")).toArray()) {
            if (roleName(data, role.toObject().value(QStringLiteral("RoleID"))).isEmpty())
                return UnknownRole;
        }
    }
    return record;
}

// Creates (no id) or edits one user in the server's records.
StandInReply alterUser(StandInServer& server, const QJsonObject& body, bool isEdit)
{
    // Works on a copy of the array and writes it back only at the end, so any early return leaves
    // the stored users unchanged.
    QJsonArray users = server.data().value(Users).toArray();
    int index = -1;
    QString userID;
    // On an edit the id is checked before the body, so an unknown UserID answers UnknownUser even
    // when the rest of the body is invalid.
    if (isEdit) {
        const QJsonValue idValue =
            body.value(QStringLiteral("UserObject")).toObject().value(QStringLiteral("UserID"));
        if (!idValue.isString())
            return SeedRecords::resultReply(MissingField);
        userID = idValue.toString();
        index = indexOfUser(users, userID);
        if (index < 0)
            return SeedRecords::resultReply(UnknownUser);
    }

    const auto checked = userOf(server.data(), body);
    if (const AlterCode* refused = std::get_if<AlterCode>(&checked))
        return SeedRecords::resultReply(*refused);
    QJsonObject record = std::get<QJsonObject>(checked);

    const QString email = record.value(QStringLiteral("Email")).toString();
    // E-mails must be unique, ignoring case. index skips the edited user so an edit may keep its
    // own address; on a create index is -1 and every user is compared.
    for (qsizetype i = 0; i < users.size(); ++i) {
        if (i != index && users.at(i)
                                  .toObject()
                                  .value(QStringLiteral("Email"))
                                  .toString()
                                  .compare(email, Qt::CaseInsensitive) == 0)
            return SeedRecords::resultReply(EmailTaken);
    }

    if (isEdit) {
        QJsonObject stored = users.at(index).toObject();
        bool changed = false;
        // Every validated key overwrites the stored one, while keys userOf does not produce, such
        // as UserID, are kept. changed records whether any value differed.
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            changed = changed || stored.value(it.key()) != it.value();
            stored.insert(it.key(), it.value());
        }
        // An edit that sends back exactly the stored values is refused, and nothing is written.
        if (!changed)
            return SeedRecords::resultReply(NothingToUpdate);
        users.replace(index, stored);

        // A user who can sign in keeps signing in under the new address.
        QJsonArray accounts = server.data().value(Accounts).toArray();
        // Every account with this UserID gets the new e-mail and a FullName rebuilt from
        // FirstName, a space and Lastname; for example "A" and "B" give "A B".
        for (qsizetype i = 0; i < accounts.size(); ++i) {
            QJsonObject account = accounts.at(i).toObject();
            if (account.value(QStringLiteral("UserID")).toString() != userID)
                continue;
            account.insert(QStringLiteral("Email"), email);
            account.insert(QStringLiteral("FullName"),
                           stored.value(QStringLiteral("FirstName")).toString() + ' ' +
                               stored.value(QStringLiteral("Lastname")).toString());
            accounts.replace(i, account);
        }
        // Written back even when no account matched; when the data has no "accounts" key, this
        // stores an empty array.
        server.data().insert(Accounts, accounts);
    } else {
        // A new user gets a random UUID without braces as its UserID, inserted ahead of the
        // validated fields.
        QJsonObject created{{QStringLiteral("UserID"), QUuid::createUuid().toString(QUuid::WithoutBraces)}};
        for (auto it = record.constBegin(); it != record.constEnd(); ++it)
            created.insert(it.key(), it.value());
        users.append(created);
    }
    server.data().insert(Users, users);
    return SeedRecords::resultReply(Done);
}

// Rebuilds the client's detail shape from a stored user. Each site gains its organisation name and
// each role its name, and TextKeys are copied as strings, so a missing one comes out empty.
QJsonObject detailOf(const QJsonObject& data, const QJsonObject& user)
{
    QJsonArray sites;
    for (const QJsonValue& siteValue : user.value(QStringLiteral("Organisations")).toArray()) {
        const QJsonObject site = siteValue.toObject();
        const int siteID = site.value(QStringLiteral("OrganisationID")).toInt();
        QJsonArray roles;
        for (const QJsonValue& roleValue : site.value(QStringLiteral("Roles")).toArray()) {
            const QJsonValue roleID = roleValue.toObject().value(QStringLiteral("RoleID"));
            roles.append(QJsonObject{{QStringLiteral("RoleID"), roleID.toInt()},
                                     {QStringLiteral("Name"), roleName(data, roleID)}});
        }
        sites.append(QJsonObject{
            {QStringLiteral("OrganisationID"), siteID},
            {QStringLiteral("Organisation"), SeedRecords::organisationName(data, siteID)},
            {QStringLiteral("Roles"), roles},
        });
    }
    QJsonObject detail{{QStringLiteral("UserID"), user.value(QStringLiteral("UserID")).toString()},
                       {QStringLiteral("Organisations"), sites}};
    for (const QString& key : TextKeys)
        detail.insert(key, user.value(key).toString());
    return detail;
}

StandInReply resetPassword(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue idValue = body.value(QStringLiteral("UserID"));
    // An empty UserID counts as a missing field, not as an unknown user.
    if (!idValue.isString() || idValue.toString().isEmpty())
        return SeedRecords::resultReply(ResetMissingField);
    const QString userID = idValue.toString();
    if (SeedRecords::user(server.data(), userID).isEmpty())
        return SeedRecords::resultReply(ResetUnknownUser);

    // A user who can sign in gets the demo reset password; the seed keeps only its salted hash.
    const QJsonObject reset = server.data().value(QStringLiteral("passwordReset")).toObject();
    // Only this user's accounts change. A user who exists but has no account still gets ResetDone,
    // although nothing is stored.
    QJsonArray accounts = server.data().value(Accounts).toArray();
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        QJsonObject account = accounts.at(i).toObject();
        if (account.value(QStringLiteral("UserID")).toString() != userID)
            continue;
        // Every matching account gets the same Salt and hash from the seed's "passwordReset"
        // object; a missing field becomes an empty string.
        account.insert(QStringLiteral("Salt"), reset.value(QStringLiteral("Salt")).toString());
        account.insert(QStringLiteral("PasswordSha256"),
                       reset.value(QStringLiteral("PasswordSha256")).toString());
        accounts.replace(i, account);
    }
    server.data().insert(Accounts, accounts);
    return SeedRecords::resultReply(ResetDone);
}

} // namespace

void installUserChangeHandlers(StandInServer& server)
{
    // Lists each role with only its id and name; any other keys of the role records are left out.
    server.setHandler(QStringLiteral("/GetUserRoles"), [&server](const RecordedRequest&) {
        QJsonArray roles;
        for (const QJsonValue& entry : SeedRecords::collection(server.data(), QStringLiteral("userRoles"))) {
            const QJsonObject role = entry.toObject();
            roles.append(QJsonObject{{QStringLiteral("UserRoleID"), role.value(QStringLiteral("UserRoleID"))},
                                     {QStringLiteral("Role"), role.value(QStringLiteral("Role"))}});
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), roles);
    });

    server.setHandler(QStringLiteral("/GetUserDetail"), [&server](const RecordedRequest& request) {
        // A missing or non-string UserID is treated like an unknown one and gets the failure
        // envelope.
        const QJsonValue idValue = request.json().value(QStringLiteral("UserID"));
        const QJsonObject user =
            idValue.isString() ? SeedRecords::user(server.data(), idValue.toString()) : QJsonObject();
        if (user.isEmpty())
            return StandInServer::envelope(false, QStringLiteral("The user does not exist."));
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            QJsonObject{{QStringLiteral("UserDetails"), detailOf(server.data(), user)}});
    });

    // Create and edit share alterUser and differ only in the isEdit flag.
    server.setHandler(QStringLiteral("/CreateUser"), [&server](const RecordedRequest& request) {
        return alterUser(server, request.json(), false);
    });

    server.setHandler(QStringLiteral("/EditUser"), [&server](const RecordedRequest& request) {
        return alterUser(server, request.json(), true);
    });

    server.setHandler(QStringLiteral("/ResetUserPassword"), [&server](const RecordedRequest& request) {
        return resetPassword(server, request.json());
    });
}
