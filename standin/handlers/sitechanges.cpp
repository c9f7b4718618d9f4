/*
 * Create and edit requests both run through alterOrganisation. It turns the nested request body
 * into a flat record with recordOf, refuses it with the first failing result code, and checks the
 * parent link. It then either merges the record into the stored one or appends it under a new id,
 * and writes the whole array back into server.data(). detailOf maps a stored flat record back into
 * the nested form for the detail request. The two reporting handlers change no records; they only
 * check their inputs and answer with a message.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <variant>

// Creating, editing and reading one site or parent, and the two reporting requests. Changes are written
// to the "organisations" collection, so the organisation lists show them at once.

namespace {

// Key of the collection that every read and write below goes through.
const QString Organisations = QStringLiteral("organisations");

// Result codes of a create or an edit, as the management API numbers them.
enum ResultCode {
    Done = 0,
    MissingField = 2,
    BadEmail = 3,
    BadPhone = 4,
    BadClientNumber = 5,
    SpecialCharacters = 6,
    BadContractTerm = 7,
    // Also returned when the parent is not a stored parent or the edit would create a loop, not
    // only when the edited id is unknown.
    UnknownOrganisation = 8,
    NothingToUpdate = 9,
};

// These lists fix the flat field names, and recordOf and detailOf both copy exactly these keys, so
// adding a field here changes both the stored record and the detail reply.
const QStringList DetailKeys = {"Name", "ClientNumber", "Website", "VATNumber", "Email", "ContactNumber"};
const QStringList AddressKeys = {"Country",    "Province",     "City",          "PostalCode",
                                 "StreetName", "StreetNumber", "BuildingNumber"};
// Listed keys are exempt from the empty check in recordOf, so they may be stored as empty strings.
const QStringList OptionalKeys = {"Website", "BuildingNumber"};

// The client sends Qt's text dates ("Sat Mar 1 2025"); the records keep ISO date-times.
std::optional<QDate> requestDate(const QString& text)
{
    // Text dates are tried first, and ISO date-times such as "2025-03-01T00:00:00.000" second;
    // only the date part is kept.
    QDate date = QDate::fromString(text, Qt::TextDate);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODateWithMs).date();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString recordDate(const QDate& date)
{
    // The time is always dropped: 1 March 2025 becomes "2025-03-01T00:00:00".
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00");
}

bool matches(const QString& pattern, const QString& text)
{
    // anchoredPattern makes the whole text match, so "0123456789x" fails the phone pattern even
    // though it starts with a valid number.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Returns the first record with the id, or -1 when none has it.
int indexOfOrganisation(const QJsonArray& organisations, int id)
{
    for (qsizetype i = 0; i < organisations.size(); ++i) {
        if (organisations.at(i).toObject().value(QStringLiteral("OrganisationID")).toInt() == id)
            return int(i);
    }
    return -1;
}

bool isParentRecord(const QJsonArray& organisations, int id)
{
    const int index = indexOfOrganisation(organisations, id);
    // An unknown id is not a parent, so a ParentID of 0 without a stored record 0 fails here.
    return index >= 0 && organisations.at(index).toObject().value(QStringLiteral("IsParent")).toBool();
}

// True when `parentID`, or a parent above it, is `id`: the edit would hang an entity below itself.
bool wouldLoop(const QJsonArray& organisations, int id, int parentID)
{
    // The walk climbs ParentID links from parentID. It stops at 0, at an unknown id, or at an id
    // seen before, so a cycle that does not pass through id cannot spin forever. Example: editing
    // 5 with parentID 7, where 7 has ParentID 5: 7 is recorded, the walk moves to 5, which equals
    // id, so the result is true.
    QSet<int> seen;
    for (int current = parentID; current != 0 && !seen.contains(current);) {
        if (current == id)
            return true;
        seen.insert(current);
        const int index = indexOfOrganisation(organisations, current);
        if (index < 0)
            return false;
        current = organisations.at(index).toObject().value(QStringLiteral("ParentID")).toInt();
    }
    return false;
}

// The record of a create or edit body in the collection's flat form, or the result code that refuses it.
std::variant<QJsonObject, ResultCode> recordOf(const QJsonObject& body)
{
    // A missing part reads as an empty object, so its fields become empty strings and fail the
    // required-field check below.
    const QJsonObject organisation = body.value(QStringLiteral("OrganisationObject")).toObject();
    const QJsonObject details = organisation.value(QStringLiteral("Details")).toObject();
    const QJsonObject address = organisation.value(QStringLiteral("Address")).toObject();
    const QJsonObject contract = organisation.value(QStringLiteral("ContractDetails")).toObject();

    QJsonObject record;
    for (const QString& key : DetailKeys)
        record.insert(key, details.value(key).toString());
    for (const QString& key : AddressKeys)
        record.insert(key, address.value(key).toString());
    record.insert(QStringLiteral("Timezone"), organisation.value(QStringLiteral("Timezone")).toString());
    record.insert(QStringLiteral("IsParent"), organisation.value(QStringLiteral("IsParent")).toBool());
    record.insert(QStringLiteral("IsTopLevelParent"),
                  organisation.value(QStringLiteral("IsTopLevelParent")).toBool());
    // A missing ParentID becomes 0.
    record.insert(QStringLiteral("ParentID"), organisation.value(QStringLiteral("ParentID")).toInt());

    // Whitespace-only values count as missing because of trimmed().
    for (const QString& key : DetailKeys + AddressKeys + QStringList{QStringLiteral("Timezone")}) {
        if (!OptionalKeys.contains(key) && record.value(key).toString().trimmed().isEmpty())
            return MissingField;
    }
    const QString startText = contract.value(QStringLiteral("StartDate")).toString();
    const QString endText = contract.value(QStringLiteral("EndDate")).toString();
    // The dates are only checked for presence here; they are parsed after the format checks.
    if (startText.isEmpty() || endText.isEmpty())
        return MissingField;

    if (!matches(QStringLiteral("[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,}"),
                 record.value("Email").toString().toUpper()))
        return BadEmail;
    // Exactly ten digits starting with 0.
    if (!matches(QStringLiteral("0[0-9]{9}"), record.value("ContactNumber").toString()))
        return BadPhone;
    // The client number must be one of the two fixed prefixes, a hyphen and at least one digit.
    if (!matches(QStringLiteral("(QLNVR|XXXXX)-[0-9]+"), record.value("ClientNumber").toString()))
        return BadClientNumber;
    // The name may contain none of the listed characters. When several checks fail, the order of
    // these tests decides which code is returned.
    if (!matches(QStringLiteral("[^`~@#$%^*+={}\\[\\]|\\\\/:;\"<>]*"), record.value("Name").toString()))
        return SpecialCharacters;

    const std::optional<QDate> start = requestDate(startText);
    const std::optional<QDate> end = requestDate(endText);
    // An end date equal to the start is accepted; only an end before the start, or an unparsable
    // date, is refused.
    if (!start || !end || *end < *start)
        return BadContractTerm;
    // The dates are stored as record date-times; they are not in the key lists, so they are added
    // here.
    record.insert(QStringLiteral("StartDate"), recordDate(*start));
    record.insert(QStringLiteral("EndDate"), recordDate(*end));
    return record;
}

// OrganisationID and ContactPerson are stored but left out of this nested form.
QJsonObject detailOf(const QJsonObject& record)
{
    QJsonObject details;
    for (const QString& key : DetailKeys)
        details.insert(key, record.value(key).toString());
    QJsonObject address;
    for (const QString& key : AddressKeys)
        address.insert(key, record.value(key).toString());
    return QJsonObject{
        {QStringLiteral("IsParent"), record.value(QStringLiteral("IsParent")).toBool()},
        {QStringLiteral("IsTopLevelParent"), record.value(QStringLiteral("IsTopLevelParent")).toBool()},
        {QStringLiteral("ParentID"), record.value(QStringLiteral("ParentID")).toInt()},
        {QStringLiteral("Timezone"), record.value(QStringLiteral("Timezone")).toString()},
        {QStringLiteral("Details"), details},
        {QStringLiteral("Address"), address},
        {QStringLiteral("ContractDetails"),
         QJsonObject{{QStringLiteral("StartDate"), record.value(QStringLiteral("StartDate")).toString()},
                     {QStringLiteral("EndDate"), record.value(QStringLiteral("EndDate")).toString()}}},
    };
}

// Creates (editedID 0) or edits one organisation in the server's records.
StandInReply alterOrganisation(StandInServer& server, const QJsonObject& body, std::optional<int> editedID)
{
    QJsonArray organisations = server.data().value(Organisations).toArray();
    int index = -1;
    if (editedID) {
        // An edit with id 0 or below, or an unknown id, is refused before the body is checked, so
        // an incomplete body for an unknown id still answers 8.
        index = *editedID > 0 ? indexOfOrganisation(organisations, *editedID) : -1;
        if (index < 0)
            return SeedRecords::resultReply(UnknownOrganisation);
    }

    const auto checked = recordOf(body);
    if (const ResultCode* refused = std::get_if<ResultCode>(&checked))
        return SeedRecords::resultReply(*refused);
    QJsonObject record = std::get<QJsonObject>(checked);

    // A top-level record always gets ParentID 0, whatever was sent. Otherwise the parent must be
    // stored and marked IsParent. The loop check runs only for edits, because a new record's id is
    // not yet in any chain.
    if (record.value(QStringLiteral("IsTopLevelParent")).toBool()) {
        record.insert(QStringLiteral("ParentID"), 0);
    } else {
        const int parentID = record.value(QStringLiteral("ParentID")).toInt();
        if (!isParentRecord(organisations, parentID) ||
            (editedID && wouldLoop(organisations, *editedID, parentID)))
            return SeedRecords::resultReply(UnknownOrganisation);
    }

    if (editedID) {
        QJsonObject stored = organisations.at(index).toObject();
        bool changed = false;
        // The merge keeps stored keys that the record lacks, such as OrganisationID and
        // ContactPerson. changed is decided before each insert, so a value that differs is caught.
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            changed = changed || stored.value(it.key()) != it.value();
            stored.insert(it.key(), it.value());
        }
        // Code 9 is returned when every submitted value already equals the stored one; the records
        // are left untouched.
        if (!changed)
            return SeedRecords::resultReply(NothingToUpdate);
        organisations.replace(index, stored);
    } else {
        // The new id is one above the highest stored id: ids 3 and 9 give 10, and an empty
        // collection gives 1. Gaps are never reused.
        int highest = 0;
        for (const QJsonValue& entry : std::as_const(organisations))
            highest = std::max(highest, entry.toObject().value(QStringLiteral("OrganisationID")).toInt());
        record.insert(QStringLiteral("OrganisationID"), highest + 1);
        record.insert(QStringLiteral("ContactPerson"), QString());
        organisations.append(record);
    }
    // Nothing is written until every check has passed, so a refused request leaves the records
    // unchanged.
    server.data().insert(Organisations, organisations);
    return SeedRecords::resultReply(Done);
}

} // namespace

void installSiteChangeHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetOrganisationDetail"), [&server](const RecordedRequest& request) {
        const QJsonObject record =
            SeedRecords::organisation(server.data(), SeedRecords::organisationIdOf(request.json()));
        // An empty record stands for an unknown id.
        if (record.isEmpty())
            return StandInServer::envelope(false, QStringLiteral("Invalid OrganisationID supplied."));
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            QJsonObject{{QStringLiteral("OrganisationDetails"), detailOf(record)}});
    });

    server.setHandler(QStringLiteral("/CreateOrganisation"), [&server](const RecordedRequest& request) {
        return alterOrganisation(server, request.json(), std::nullopt);
    });

    server.setHandler(QStringLiteral("/EditOrganisation"), [&server](const RecordedRequest& request) {
        const QJsonObject body = request.json();
        // The id is always passed as a present value, even when it is 0, so the edit path in
        // alterOrganisation refuses it there.
        return alterOrganisation(server, body, SeedRecords::organisationIdOf(body));
    });

    // The reports go out by e-mail on the real server; the stand-in only answers as it would.
    server.setHandler(
        QStringLiteral("/ReportingController/DeviceDataExport"), [&server](const RecordedRequest& request) {
            const QJsonObject body = request.json();
            const QString deviceID = body.value(QStringLiteral("DeviceID")).toString();
            const QString email = body.value(QStringLiteral("UserEmail")).toString();
            // The dates must match this format exactly, with no milliseconds or zone, for example
            // "2025-03-01T08:00:00".
            const QString format = QStringLiteral("yyyy-MM-ddThh:mm:ss");
            const QDateTime start =
                QDateTime::fromString(body.value(QStringLiteral("StartDate")).toString(), format);
            const QDateTime end =
                QDateTime::fromString(body.value(QStringLiteral("EndDate")).toString(), format);
            // The checks run in this order: device, then e-mail, then date range. Only the first
            // failure is reported.
            if (SeedRecords::device(server.data(), deviceID).isEmpty())
                return StandInServer::envelope(false, QStringLiteral("Invalid DeviceID supplied."));
            if (email.isEmpty())
                return StandInServer::envelope(false, QStringLiteral("No e-mail address supplied."));
            if (!start.isValid() || !end.isValid() || end < start)
                return StandInServer::envelope(false, QStringLiteral("Invalid date range supplied."));
            return StandInServer::envelope(
                true, QStringLiteral("Success"),
                QStringLiteral("The data export of %1 will be e-mailed to %2.").arg(deviceID, email));
        });

    server.setHandler(
        QStringLiteral("/ReportingController/NotificationSetupReport"),
        [&server](const RecordedRequest& request) {
            const QJsonObject body = request.json();
            const QString name =
                SeedRecords::organisationName(server.data(), SeedRecords::organisationIdOf(body));
            const QString email = body.value(QStringLiteral("UserEmail")).toString();
            // An empty name is taken to mean an unknown organisation.
            if (name.isEmpty())
                return StandInServer::envelope(false, QStringLiteral("Invalid OrganisationID supplied."));
            if (email.isEmpty())
                return StandInServer::envelope(false, QStringLiteral("No e-mail address supplied."));
            return StandInServer::envelope(
                true, QStringLiteral("Success"),
                QStringLiteral("The notification setup report of %1 will be e-mailed to %2.")
                    .arg(name, email));
        });
}
