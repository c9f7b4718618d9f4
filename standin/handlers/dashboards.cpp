/*
 * Registers five handlers over dashboard groups and holds the checks they share. A create or edit
 * body passes through checkGroup, which validates the name, site, devices and users against the
 * seeded records and builds the normalised record that is then stored. Create assigns a fresh id,
 * edit merges only the fields that differ, and delete removes by id. The list and detail replies
 * are built from the stored ids each time they are requested, and every handler reads and writes
 * server.data() through a captured reference.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QRegularExpression>
#include <QSet>

// The dashboard groups: the list, one group's detail, create, edit and delete. Groups are stored in the
// "dashboardGroups" collection with ids only; names are resolved when a reply is built, and a change
// shows in the list at once.

namespace {

const QString Groups = QStringLiteral("dashboardGroups");
const QString GroupID = QStringLiteral("DashboardGroupID");
const QString GroupName = QStringLiteral("GroupName");
const QString OrganisationID = QStringLiteral("OrganisationID");
const QString Devices = QStringLiteral("DevicesInDashboardGroup");
const QString Users = QStringLiteral("UsersInDashboardGroup");
const QString DeviceID = QStringLiteral("DeviceID");
const QString DevicePosition = QStringLiteral("DevicePosition");
const QString UserID = QStringLiteral("UserID");

// Result codes of a create or an edit, as the management API numbers them.
enum AlterCode {
    Done = 0,
    MissingField = 2,
    SpecialCharacters = 3,
    UnknownOrganisation = 4,
    UnknownDevice = 5,
    UnknownUser = 6,
    DeviceTwice = 7,
    UserTwice = 8,
    PositionTwice = 9,
    UnknownGroup = 10,
    NothingToUpdate = 11,
};

// Returns the position of the group whose DashboardGroupID equals id, or -1. The comparison is of
// JSON values, so an int argument matches a stored whole number.
int indexOfGroup(const QJsonArray& groups, const QJsonValue& id)
{
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).toObject().value(GroupID) == id)
            return int(i);
    }
    return -1;
}

// True only for a JSON number with no fraction: 3 passes, while 3.5 and the string "3" fail.
bool isWholeNumber(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// The group as the request gives it, checked against the records; the code when it is refused.
AlterCode checkGroup(const QJsonObject& data, const QJsonObject& group, QJsonObject& stored)
{
    // Checks run in a fixed order and stop at the first failure, so a body with several faults
    // reports only the earliest code. All four fields must be present with the right JSON type
    // before anything else is examined.
    const QJsonValue name = group.value(GroupName);
    const QJsonValue site = group.value(OrganisationID);
    if (!name.isString() || name.toString().isEmpty() || !isWholeNumber(site) ||
        !group.value(Devices).isArray() || !group.value(Users).isArray())
        return MissingField;
    // The name is refused if it holds any one of these characters anywhere. Unlike the device name
    // rule, this set also includes '/'.
    static const QRegularExpression special(QStringLiteral("[`~@#$%^*+={}\\[\\]|\\\\/:;\"<>]"));
    if (special.match(name.toString()).hasMatch())
        return SpecialCharacters;
    const int organisationID = site.toInt();
    const QJsonObject organisation = SeedRecords::organisation(data, organisationID);
    // A group must belong to an existing organisation that is not a parent, and both failures
    // share the UnknownOrganisation code.
    if (organisation.isEmpty() || organisation.value(QStringLiteral("IsParent")).toBool())
        return UnknownOrganisation;

    QJsonArray devices;
    QSet<QString> deviceIDs;
    QSet<int> positions;
    for (const QJsonValue& entry : group.value(Devices).toArray()) {
        const QJsonObject device = entry.toObject();
        const QString id = device.value(DeviceID).toString();
        const QJsonObject record = SeedRecords::device(data, id);
        // Each device must exist and belong to the group's own organisation. An empty or absent
        // DeviceID is refused the same way.
        if (id.isEmpty() || record.isEmpty() || record.value(OrganisationID).toInt() != organisationID)
            return UnknownDevice;
        if (deviceIDs.contains(id))
            return DeviceTwice;
        deviceIDs.insert(id);
        // A missing DevicePosition reads as 0, so two devices without positions collide and give
        // PositionTwice. Positions need not be contiguous.
        const int position = device.value(DevicePosition).toInt();
        if (positions.contains(position))
            return PositionTwice;
        positions.insert(position);
        // Only the id and position are kept and any other keys sent are dropped, so editGroup
        // compares against the same normalised form.
        devices.append(QJsonObject{{DeviceID, id}, {DevicePosition, position}});
    }
    QJsonArray users;
    QSet<QString> userIDs;
    for (const QJsonValue& entry : group.value(Users).toArray()) {
        const QString id = entry.toObject().value(UserID).toString();
        const QJsonObject record = SeedRecords::user(data, id);
        // A user qualifies only if the group's organisation is among the sites listed in the
        // user's record.
        if (id.isEmpty() || record.isEmpty() || !SeedRecords::sitesOfUser(record).contains(organisationID))
            return UnknownUser;
        if (userIDs.contains(id))
            return UserTwice;
        userIDs.insert(id);
        users.append(QJsonObject{{UserID, id}});
    }
    // stored is filled only after every check passes, so callers never see a partly built record.
    stored.insert(GroupName, name.toString());
    stored.insert(OrganisationID, organisationID);
    stored.insert(Devices, devices);
    stored.insert(Users, users);
    return Done;
}

StandInReply createGroup(QJsonObject& data, const QJsonObject& body)
{
    QJsonObject stored;
    const AlterCode code =
        checkGroup(data, body.value(QStringLiteral("DashboardGroupObject")).toObject(), stored);
    if (code != Done)
        return SeedRecords::resultReply(code);
    QJsonArray groups = SeedRecords::collection(data, Groups);
    // The next id is one past the highest stored, starting at 1: ids 2 and 5 give 6. Deleting the
    // highest group lets its id be issued again.
    int next = 1;
    for (const QJsonValue& entry : groups)
        next = qMax(next, entry.toObject().value(GroupID).toInt() + 1);
    stored.insert(GroupID, next);
    // New groups are never main and always start enabled, and the request cannot set either flag.
    stored.insert(QStringLiteral("IsMain"), false);
    stored.insert(QStringLiteral("IsEnabled"), true);
    groups.append(stored);
    data.insert(Groups, groups);
    return SeedRecords::resultReply(Done);
}

StandInReply editGroup(QJsonObject& data, const QJsonObject& body)
{
    const QJsonObject group = body.value(QStringLiteral("DashboardGroupObject")).toObject();
    QJsonObject stored;
    const AlterCode code = checkGroup(data, group, stored);
    if (code != Done)
        return SeedRecords::resultReply(code);
    // The id is checked after the body, so a bad body reports its own code even when the id is
    // also wrong.
    if (!isWholeNumber(group.value(GroupID)))
        return SeedRecords::resultReply(MissingField);
    QJsonArray groups = SeedRecords::collection(data, Groups);
    const int index = indexOfGroup(groups, group.value(GroupID).toInt());
    if (index < 0)
        return SeedRecords::resultReply(UnknownGroup);
    QJsonObject record = groups.at(index).toObject();
    bool changed = false;
    // stored holds only the name, organisation, devices and users, so IsMain, IsEnabled and the id
    // are left as they were. A reordered device list counts as a change because arrays compare
    // element by element.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (record.value(it.key()) != it.value()) {
            record.insert(it.key(), it.value());
            changed = true;
        }
    }
    // An edit that matches the stored record in every field is refused with NothingToUpdate and
    // writes nothing.
    if (!changed)
        return SeedRecords::resultReply(NothingToUpdate);
    groups.replace(index, record);
    data.insert(Groups, groups);
    return SeedRecords::resultReply(Done);
}

StandInReply deleteGroup(QJsonObject& data, const QJsonObject& body)
{
    const QJsonValue id = body.value(GroupID);
    // Delete uses its own numbering, not AlterCode: 2 for a missing or mistyped field, 4 for an
    // unknown group, 3 for a main group and 0 on success.
    if (!isWholeNumber(id) || !body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString())
        return SeedRecords::resultReply(2);
    QJsonArray groups = SeedRecords::collection(data, Groups);
    const int index = indexOfGroup(groups, id.toInt());
    if (index < 0)
        return SeedRecords::resultReply(4);
    if (groups.at(index).toObject().value(QStringLiteral("IsMain")).toBool())
        return SeedRecords::resultReply(3);
    groups.removeAt(index);
    data.insert(Groups, groups);
    return SeedRecords::resultReply(0);
}

// Device names, user names and the organisation name are looked up from the current seed records
// at reply time, so a renamed device shows its new name without the group being edited.
QJsonObject groupDetail(const QJsonObject& data, const QJsonObject& group)
{
    QJsonArray devices;
    for (const QJsonValue& entry : group.value(Devices).toArray()) {
        const QJsonObject device = entry.toObject();
        const QString id = device.value(DeviceID).toString();
        devices.append(QJsonObject{
            {DeviceID, id},
            {DevicePosition, device.value(DevicePosition)},
            {QStringLiteral("Name"), SeedRecords::device(data, id).value(QStringLiteral("Name")).toString()},
        });
    }
    QJsonArray users;
    for (const QJsonValue& entry : group.value(Users).toArray()) {
        const QString id = entry.toObject().value(UserID).toString();
        const QJsonObject user = SeedRecords::user(data, id);
        users.append(QJsonObject{
            {UserID, id},
            {QStringLiteral("Firstname"), user.value(QStringLiteral("FirstName")).toString()},
            {QStringLiteral("Lastname"), user.value(QStringLiteral("Lastname")).toString()},
        });
    }
    const int site = group.value(OrganisationID).toInt();
    return QJsonObject{
        {GroupID, group.value(GroupID)},
        {GroupName, group.value(GroupName)},
        {OrganisationID, site},
        {QStringLiteral("Organisation"), SeedRecords::organisationName(data, site)},
        {QStringLiteral("IsMain"), group.value(QStringLiteral("IsMain")).toBool()},
        {QStringLiteral("IsEnabled"), group.value(QStringLiteral("IsEnabled")).toBool()},
        {Devices, devices},
        {Users, users},
    };
}

} // namespace

void installDashboardHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDashboardGroups"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, Groups)) {
            const QJsonObject group = entry.toObject();
            // Totals are counts of the stored arrays, and the organisation's name and contact
            // person come from its current record.
            const QJsonObject site = SeedRecords::organisation(data, group.value(OrganisationID).toInt());
            list.append(QJsonObject{
                {GroupID, group.value(GroupID)},
                {QStringLiteral("Name"), group.value(GroupName)},
                {QStringLiteral("Organisation"), site.value(QStringLiteral("Name")).toString()},
                {QStringLiteral("ContactPerson"), site.value(QStringLiteral("ContactPerson")).toString()},
                {QStringLiteral("TotalDevices"), group.value(Devices).toArray().size()},
                {QStringLiteral("TotalUsers"), group.value(Users).toArray().size()},
                {QStringLiteral("IsMain"), group.value(QStringLiteral("IsMain")).toBool()},
                {QStringLiteral("IsEnabled"), group.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/GetDashboardGroupDetail"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const QJsonValue id = request.json().value(GroupID);
        const QJsonArray groups = SeedRecords::collection(data, Groups);
        // A non-integer id skips the lookup and gives the same failure as an unknown group.
        const int index = isWholeNumber(id) ? indexOfGroup(groups, id.toInt()) : -1;
        if (index < 0)
            return StandInServer::envelope(false, QStringLiteral("The dashboard group does not exist."));
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       QJsonObject{{QStringLiteral("DashboardGroupDetails"),
                                                    groupDetail(data, groups.at(index).toObject())}});
    });

    // Create, edit and delete receive the server's data by reference, so their changes persist for
    // every later request.
    server.setHandler(QStringLiteral("/CreateDashboardGroup"), [&server](const RecordedRequest& request) {
        return createGroup(server.data(), request.json());
    });
    server.setHandler(QStringLiteral("/EditDashboardGroup"), [&server](const RecordedRequest& request) {
        return editGroup(server.data(), request.json());
    });
    server.setHandler(QStringLiteral("/DeleteDashboardGroup"), [&server](const RecordedRequest& request) {
        return deleteGroup(server.data(), request.json());
    });
}
