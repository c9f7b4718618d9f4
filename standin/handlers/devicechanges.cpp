/*
 * Registers the detail, create and edit handlers for single devices in the "devices" collection.
 * Create and edit both run the body through deviceOf, which validates every field, trims the text,
 * checks the software version chain and copies the chain's names into a record in stored form.
 * Create then enforces a unique UID and serial number and numbers new parameters, while edit finds
 * the stored device by UID and merges the changed fields. The detail reply is built by detailOf,
 * which resolves names again from the current chain and units rather than from the copies kept on
 * the record.
 */
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <variant>

// Reading, creating and editing one device. Changes are written to the "devices" collection, so the
// device lists show them at once.

namespace {

const QString Devices = QStringLiteral("devices");

// Result codes of a create or an edit, as the management API numbers them.
enum ResultCode {
    Done = 0,
    MissingField = 2,
    RefusedCharacters = 3,
    KnownUID = 4,
    KnownSerialNumber = 5,
    UnknownDevice = 6,
    NothingToUpdate = 7,
};

// The stand-in's own character rules: a UID is letters and digits; a serial number also takes '-', '_',
// '.', '/' and spaces; a name refuses the characters that no record name may hold.
bool acceptableCharacters(const QJsonObject& device)
{
    // Both patterns are anchored, so an empty UID or serial number fails. AB12 is accepted as a
    // UID but AB-12 is not, while SN-12/3.a passes as a serial number.
    static const QRegularExpression uid(QStringLiteral("^[A-Za-z0-9]+$"));
    static const QRegularExpression serialNumber(QStringLiteral("^[A-Za-z0-9_./ -]+$"));
    // Unlike the other two, the name rule only refuses the listed characters, so any other text
    // passes.
    static const QRegularExpression refusedInName(QStringLiteral("[`~@#$%^*+={}\\[\\]|\\\\:;\"<>]"));
    return uid.match(device.value(QStringLiteral("DeviceID")).toString()).hasMatch() &&
           serialNumber.match(device.value(QStringLiteral("SerialNumber")).toString()).hasMatch() &&
           !refusedInName.match(device.value(QStringLiteral("Name")).toString()).hasMatch();
}

int indexOfDevice(const QJsonArray& devices, const QString& uid)
{
    for (qsizetype i = 0; i < devices.size(); ++i) {
        // UIDs are matched without regard to case, so abc1 finds ABC1, and create relies on this
        // to refuse near-duplicates.
        if (devices.at(i)
                .toObject()
                .value(QStringLiteral("DeviceID"))
                .toString()
                .compare(uid, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Returns the highest ParameterID over every device, or 0 when there are none, so new parameter
// ids are unique across the whole collection rather than per device.
int highestParameterID(const QJsonArray& devices)
{
    int highest = 0;
    for (const QJsonValue& device : devices) {
        for (const QJsonValue& parameter : device.toObject().value(QStringLiteral("Parameters")).toArray())
            highest = std::max(highest, parameter.toObject().value(QStringLiteral("ParameterID")).toInt());
    }
    return highest;
}

// The device of a create or edit body in the collection's form, its names copied from its chain and
// site, or the code that refuses it. Parameters keep the ParameterID sent (0 on a create).
std::variant<QJsonObject, ResultCode> deviceOf(const QJsonObject& data, const QJsonObject& body, bool isEdit)
{
    // Every failure below except the character check returns MissingField. This includes values
    // that are present but wrong, such as a posting time of 0 or an unknown organisation.
    if (!body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString() ||
        !body.value(QStringLiteral("DeviceObject")).isObject())
        return MissingField;
    const QJsonObject sent = body.value(QStringLiteral("DeviceObject")).toObject();

    QJsonObject device;
    for (const char* key : {"DeviceID", "SerialNumber", "Name", "PrimaryCode", "SecondaryCode"}) {
        if (!sent.value(QLatin1String(key)).isString())
            return MissingField;
        // Text fields are stored trimmed, so the emptiness and character checks below see the
        // trimmed text.
        device.insert(QLatin1String(key), sent.value(QLatin1String(key)).toString().trimmed());
    }
    // SecondaryCode is the one text field allowed to be empty.
    for (const char* key : {"DeviceID", "SerialNumber", "Name", "PrimaryCode"}) {
        if (device.value(QLatin1String(key)).toString().isEmpty())
            return MissingField;
    }
    for (const char* key : {"PostingTimeInMinutes", "SoftwareVersionID", "OrganisationID"}) {
        const std::optional<int> number = DeviceRecords::wholeNumber(sent.value(QLatin1String(key)));
        if (!number)
            return MissingField;
        device.insert(QLatin1String(key), *number);
    }
    if (device.value(QStringLiteral("PostingTimeInMinutes")).toInt() <= 0 ||
        SeedRecords::organisation(data, device.value(QStringLiteral("OrganisationID")).toInt()).isEmpty())
        return MissingField;
    // The software version must lead through a complete chain, whose parts supply the type, config
    // number and hardware version copied in below.
    const DeviceRecords::Chain chain =
        DeviceRecords::chainOf(data, device.value(QStringLiteral("SoftwareVersionID")).toInt());
    if (!chain.isComplete())
        return MissingField;

    if (!sent.value(QStringLiteral("Parameters")).isArray())
        return MissingField;
    QJsonArray parameters;
    for (const QJsonValue& entry : sent.value(QStringLiteral("Parameters")).toArray()) {
        const QJsonObject given = entry.toObject();
        QJsonObject parameter;
        for (const char* key : {"Code", "Name", "Formula"}) {
            if (!given.value(QLatin1String(key)).isString())
                return MissingField;
            // Code, Name and Formula are kept as sent, without trimming, and only Code must be
            // non-empty.
            parameter.insert(QLatin1String(key), given.value(QLatin1String(key)));
        }
        const std::optional<int> unit =
            DeviceRecords::wholeNumber(given.value(QStringLiteral("UnitOfMeasurementID")));
        if (!unit || DeviceRecords::unitName(data, *unit).isEmpty() ||
            parameter.value("Code").toString().isEmpty())
            return MissingField;
        parameter.insert(QStringLiteral("UnitOfMeasurementID"), *unit);
        const std::optional<int> id = DeviceRecords::wholeNumber(given.value(QStringLiteral("ParameterID")));
        if (isEdit && !id)
            return MissingField;
        // On an edit the sent id is kept for editDevice to check. On a create it is set to 0 and
        // replaced when the device is stored.
        parameter.insert(QStringLiteral("ParameterID"), isEdit ? *id : 0);
        parameters.append(parameter);
    }
    device.insert(QStringLiteral("Parameters"), parameters);

    // Characters are checked only after the structure is valid, so a body with both faults reports
    // MissingField.
    if (!acceptableCharacters(device))
        return RefusedCharacters;

    // These copies follow the chosen software version, and a later edit refreshes them because
    // editDevice compares and writes each of these keys.
    device.insert(QStringLiteral("DeviceTypeID"), chain.type.value(QStringLiteral("DeviceTypeID")));
    device.insert(QStringLiteral("Description"), chain.type.value(QStringLiteral("DeviceType")));
    device.insert(QStringLiteral("ConfigNumber"), chain.configNumber.value(QStringLiteral("ConfigNumber")));
    device.insert(QStringLiteral("HardwareVersionID"),
                  chain.hardware.value(QStringLiteral("HardwareVersionID")));
    device.insert(QStringLiteral("HardwareVersion"), chain.hardware.value(QStringLiteral("Version")));
    device.insert(QStringLiteral("SoftwareVersion"), chain.software.value(QStringLiteral("Version")));
    return device;
}

StandInReply createDevice(StandInServer& server, const QJsonObject& body)
{
    // Validation runs before the uniqueness checks, so a malformed body whose UID is already taken
    // still reports MissingField.
    QJsonArray devices = server.data().value(Devices).toArray();
    const auto checked = deviceOf(server.data(), body, false);
    if (const ResultCode* refused = std::get_if<ResultCode>(&checked))
        return SeedRecords::resultReply(*refused);
    QJsonObject device = std::get<QJsonObject>(checked);

    const QString serialNumber = device.value(QStringLiteral("SerialNumber")).toString();
    if (indexOfDevice(devices, device.value(QStringLiteral("DeviceID")).toString()) >= 0)
        return SeedRecords::resultReply(KnownUID);
    // Serial numbers are compared without regard to case across all stored devices.
    for (const QJsonValue& entry : std::as_const(devices)) {
        if (entry.toObject()
                .value(QStringLiteral("SerialNumber"))
                .toString()
                .compare(serialNumber, Qt::CaseInsensitive) == 0)
            return SeedRecords::resultReply(KnownSerialNumber);
    }

    // New parameters take the next ids after the highest in the collection: with 40 as the
    // highest, three parameters become 41, 42 and 43.
    int nextID = highestParameterID(devices);
    QJsonArray parameters;
    for (const QJsonValue& entry : device.value(QStringLiteral("Parameters")).toArray()) {
        QJsonObject parameter = entry.toObject();
        parameter.insert(QStringLiteral("ParameterID"), ++nextID);
        parameters.append(parameter);
    }
    device.insert(QStringLiteral("Parameters"), parameters);
    // Fields the request cannot give start with fixed values.
    device.insert(QStringLiteral("PostingPhaseMinutes"), 0);
    device.insert(QStringLiteral("Offline"), false);
    devices.append(device);
    server.data().insert(Devices, devices);
    return SeedRecords::resultReply(Done);
}

StandInReply editDevice(StandInServer& server, const QJsonObject& body)
{
    QJsonArray devices = server.data().value(Devices).toArray();
    const QJsonValue uid =
        body.value(QStringLiteral("DeviceObject")).toObject().value(QStringLiteral("DeviceID"));
    // The UID is looked up untrimmed before validation, so a non-blank unknown UID reports
    // UnknownDevice. A missing, non-string or blank UID leaves index at -1 and is refused as
    // MissingField by deviceOf before index is used.
    const int index = uid.isString() ? indexOfDevice(devices, uid.toString()) : -1;
    if (uid.isString() && !uid.toString().trimmed().isEmpty() && index < 0)
        return SeedRecords::resultReply(UnknownDevice);

    const auto checked = deviceOf(server.data(), body, true);
    if (const ResultCode* refused = std::get_if<ResultCode>(&checked))
        return SeedRecords::resultReply(*refused);
    const QJsonObject edited = std::get<QJsonObject>(checked);
    QJsonObject stored = devices.at(index).toObject();

    // Every ParameterID sent must be one of this device's; 0 adds the entry.
    QSet<int> own;
    for (const QJsonValue& entry : stored.value(QStringLiteral("Parameters")).toArray())
        own.insert(entry.toObject().value(QStringLiteral("ParameterID")).toInt());
    // Ids for added entries continue from the collection's highest, as on a create.
    int nextID = highestParameterID(devices);
    QJsonArray parameters;
    // The sent list replaces the stored one, so a stored parameter left out of the request is
    // removed.
    for (const QJsonValue& entry : edited.value(QStringLiteral("Parameters")).toArray()) {
        QJsonObject parameter = entry.toObject();
        const int id = parameter.value(QStringLiteral("ParameterID")).toInt();
        if (id == 0)
            parameter.insert(QStringLiteral("ParameterID"), ++nextID);
        else if (!own.contains(id))
            return SeedRecords::resultReply(MissingField);
        parameters.append(parameter);
    }

    bool changed = false;
    // DeviceID and SerialNumber are not in this list, so an edit never changes either, and the
    // stored UID keeps its original case.
    for (const char* key : {"Name", "PrimaryCode", "SecondaryCode", "PostingTimeInMinutes",
                            "SoftwareVersionID", "OrganisationID", "DeviceTypeID", "Description",
                            "ConfigNumber", "HardwareVersionID", "HardwareVersion", "SoftwareVersion"}) {
        // Each key is written even when it is equal; changed only records whether any value
        // differed before the write.
        changed = changed || stored.value(QLatin1String(key)) != edited.value(QLatin1String(key));
        stored.insert(QLatin1String(key), edited.value(QLatin1String(key)));
    }
    // Parameters are compared before they are written back, and any added entry differs because it
    // has gained a new id.
    changed = changed || stored.value(QStringLiteral("Parameters")) != QJsonValue(parameters);
    if (!changed)
        return SeedRecords::resultReply(NothingToUpdate);
    stored.insert(QStringLiteral("Parameters"), parameters);
    devices.replace(index, stored);
    server.data().insert(Devices, devices);
    return SeedRecords::resultReply(Done);
}

// The device with its names resolved: type and versions from its chain, site and units by id.
QJsonObject detailOf(const QJsonObject& data, const QJsonObject& device)
{
    // Names come from the chain at read time, not from the copies deviceOf stored, so a renamed
    // type or version shows here without the device being edited.
    const DeviceRecords::Chain chain =
        DeviceRecords::chainOf(data, device.value(QStringLiteral("SoftwareVersionID")).toInt());
    QJsonArray parameters;
    for (const QJsonValue& entry : device.value(QStringLiteral("Parameters")).toArray()) {
        const QJsonObject parameter = entry.toObject();
        const int unit = parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt();
        parameters.append(QJsonObject{
            {QStringLiteral("Code"), parameter.value(QStringLiteral("Code")).toString()},
            {QStringLiteral("Name"), parameter.value(QStringLiteral("Name")).toString()},
            {QStringLiteral("Formula"), parameter.value(QStringLiteral("Formula")).toString()},
            {QStringLiteral("UnitOfMeasurementID"), unit},
            {QStringLiteral("UnitOfMeasurement"), DeviceRecords::unitName(data, unit)},
            {QStringLiteral("ParameterID"), parameter.value(QStringLiteral("ParameterID")).toInt()},
        });
    }
    const int site = device.value(QStringLiteral("OrganisationID")).toInt();
    return QJsonObject{
        {QStringLiteral("DeviceID"), device.value(QStringLiteral("DeviceID")).toString()},
        {QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber")).toString()},
        {QStringLiteral("Name"), device.value(QStringLiteral("Name")).toString()},
        {QStringLiteral("Description"), chain.type.value(QStringLiteral("DeviceType")).toString()},
        {QStringLiteral("ConfigNumber"), chain.configNumber.value(QStringLiteral("ConfigNumber")).toString()},
        {QStringLiteral("PrimaryCode"), device.value(QStringLiteral("PrimaryCode")).toString()},
        {QStringLiteral("SecondaryCode"), device.value(QStringLiteral("SecondaryCode")).toString()},
        {QStringLiteral("PostingTimeInMinutes"),
         device.value(QStringLiteral("PostingTimeInMinutes")).toInt()},
        {QStringLiteral("SoftwareVersionID"), device.value(QStringLiteral("SoftwareVersionID")).toInt()},
        {QStringLiteral("SoftwareVersion"), chain.software.value(QStringLiteral("Version")).toString()},
        {QStringLiteral("HardwareVersion"), chain.hardware.value(QStringLiteral("Version")).toString()},
        {QStringLiteral("OrganisationID"), site},
        {QStringLiteral("Organisation"), SeedRecords::organisationName(data, site)},
        {QStringLiteral("HardwareVersionID"),
         chain.hardware.value(QStringLiteral("HardwareVersionID")).toInt()},
        {QStringLiteral("Parameters"), parameters},
    };
}

} // namespace

void installDeviceChangeHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDeviceDetail"), [&server](const RecordedRequest& request) {
        const QJsonValue uid = request.json().value(QStringLiteral("DeviceID"));
        const QJsonArray devices = server.data().value(Devices).toArray();
        // A non-string DeviceID is treated as unknown, and the lookup ignores case as it does in
        // create and edit.
        const int index = uid.isString() ? indexOfDevice(devices, uid.toString()) : -1;
        if (index < 0)
            return StandInServer::envelope(false, QStringLiteral("Invalid DeviceID supplied."));
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       QJsonObject{{QStringLiteral("DeviceDetails"),
                                                    detailOf(server.data(), devices.at(index).toObject())}});
    });

    server.setHandler(QStringLiteral("/CreateDevice"), [&server](const RecordedRequest& request) {
        return createDevice(server, request.json());
    });

    server.setHandler(QStringLiteral("/EditDevice"), [&server](const RecordedRequest& request) {
        return editDevice(server, request.json());
    });
}
