/*
 * Backs the maintenance endpoints over shared seed data. Handlers check the request body, look the
 * device up by its DeviceID string, then read, append to or filter the schedule collections. Most
 * changes are answered through SeedRecords::resultReply with a ResultCode. Clearing a device's
 * data only stores the current second under deviceDataClearedAt. The parameter data endpoint then
 * generates posts on the device's cycle within the requested span, writing the JSON reply as raw
 * bytes with the help of jsonString and TimeStamps.
 */
#include "standin/handlers/DevicePosts.h"
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <variant>

// A device's maintenance schedules (list, create, delete one, clear all), the two lookups the schedule
// set-up offers, its ignore schedules (listed and deleted; nothing creates them), clearing its data and
// one parameter's posts over a span. Schedules live in "deviceMaintenanceSchedules" by ids; the list
// names their frequency and day.

namespace {

// Seed collection keys; schedule and ignore-schedule records each carry a DeviceID.
const QString Schedules = QStringLiteral("deviceMaintenanceSchedules");
const QString IgnoreSchedules = QStringLiteral("deviceIgnoreSchedules");
const QString Frequencies = QStringLiteral("maintenanceFrequencies");
const QString Days = QStringLiteral("daysOfWeek");
// DeviceID -> seconds since the epoch (UTC) of the last clearing of the device's data.
const QString DataCleared = QStringLiteral("deviceDataClearedAt");

// Result codes as the management API numbers them.
enum ResultCode { Done = 0, Failed = 1, MissingField = 2, UnknownDeviceData = 3, UnknownDeviceSchedule = 4 };

// The envelope the list endpoints send when the body names no known device; the change endpoints
// answer with result codes instead.
StandInReply unknownDevice()
{
    return StandInServer::envelope(false, QStringLiteral("Invalid DeviceID supplied."));
}

// The known device a body names, or nothing.
std::optional<QJsonObject> deviceOf(const QJsonObject& data, const QJsonObject& body)
{
    const QJsonValue id = body.value(QStringLiteral("DeviceID"));
    // A DeviceID sent as a number, or left out, is treated like an unknown device.
    if (!id.isString())
        return std::nullopt;
    QJsonObject device = SeedRecords::device(data, id.toString());
    if (device.isEmpty())
        return std::nullopt;
    return device;
}

// Returns the records of the collection with this DeviceID, in stored order.
QJsonArray recordsOfDevice(const QJsonObject& data, const QString& collection, const QString& deviceID)
{
    QJsonArray records;
    for (const QJsonValue& entry : SeedRecords::collection(data, collection)) {
        if (entry.toObject().value(QStringLiteral("DeviceID")).toString() == deviceID)
            records.append(entry);
    }
    return records;
}

// Removes the records whose key equals the value; how many went.
int removeWhere(QJsonObject& data, const QString& collection, const QString& key, const QJsonValue& value)
{
    QJsonArray records = SeedRecords::collection(data, collection);
    const qsizetype before = records.size();
    // Walks from the end so a removal never shifts an entry not yet visited. Values are compared
    // as JSON values, so a number never matches a string.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        if (records.at(i).toObject().value(key) == value)
            records.removeAt(i);
    }
    // The collection is written back even when nothing matched.
    data.insert(collection, records);
    return int(before - records.size());
}

// Returns one above the highest stored ID, or 1 for an empty collection. E.g. IDs 1 and 4 give 5,
// and once the highest is deleted its ID is handed out again.
int nextId(const QJsonObject& data, const QString& collection, const QString& idKey)
{
    int highest = 0;
    for (const QJsonValue& entry : SeedRecords::collection(data, collection))
        highest = std::max(highest, entry.toObject().value(idKey).toInt());
    return highest + 1;
}

QJsonObject scheduleRow(const QJsonObject& data, const QJsonObject& schedule)
{
    // Frequency and day come from their lookup lists by ID; the DeviceID is not copied into the
    // row.
    const QString frequency = SeedRecords::textOf(
        data, Frequencies, QStringLiteral("DeviceMaintenanceFrequencyID"),
        schedule.value(QStringLiteral("FrequencyID")), QStringLiteral("DeviceMaintenanceFrequencyName"));
    const QString day =
        SeedRecords::textOf(data, Days, QStringLiteral("DayOfWeekID"),
                            schedule.value(QStringLiteral("DayOfWeekID")), QStringLiteral("Day"));
    QJsonObject row;
    for (const char* key : {"StartDate", "EndDate", "StartTime", "EndTime"})
        row.insert(QLatin1String(key), schedule.value(QLatin1String(key)));
    row.insert(QStringLiteral("DeviceMaintenanceID"), schedule.value(QStringLiteral("DeviceMaintenanceID")));
    row.insert(QStringLiteral("Frequency"), frequency);
    row.insert(QStringLiteral("DayOfWeek"), day);
    // The server sends the day of the month as text.
    row.insert(QStringLiteral("DateOfMonth"),
               QString::number(schedule.value(QStringLiteral("DateOfMonth")).toInt()));
    return row;
}

// The schedule of a create body in the collection's form, or the code that refuses it.
std::variant<QJsonObject, ResultCode> scheduleOf(const QJsonObject& data, const QJsonObject& body)
{
    // Every failing check returns MissingField except an unknown device, which is tested last and
    // returns UnknownDeviceSchedule. UserEmail and Reason are only checked for being text.
    if (!body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString() ||
        !body.value(QStringLiteral("DeviceMaintenanceObject")).isObject())
        return MissingField;
    const QJsonObject sent = body.value(QStringLiteral("DeviceMaintenanceObject")).toObject();
    if (!sent.value(QStringLiteral("DeviceID")).isString())
        return MissingField;
    QJsonObject schedule{{QStringLiteral("DeviceID"), sent.value(QStringLiteral("DeviceID"))}};

    for (const char* key : {"StartDate", "EndDate"}) {
        const QString text = sent.value(QLatin1String(key)).toString();
        // Dates must parse as yyyy-MM-dd and times as HH:mm:ss; the text is stored exactly as
        // sent.
        if (!QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid())
            return MissingField;
        schedule.insert(QLatin1String(key), text);
    }
    for (const char* key : {"StartTime", "EndTime"}) {
        const QString text = sent.value(QLatin1String(key)).toString();
        if (!QTime::fromString(text, QStringLiteral("HH:mm:ss")).isValid())
            return MissingField;
        schedule.insert(QLatin1String(key), text);
    }
    for (const char* key : {"FrequencyID", "DayOfWeekID", "DateOfMonth"}) {
        // These three must be whole numbers as DeviceRecords::wholeNumber judges them, and are
        // stored as integers.
        const std::optional<int> number = DeviceRecords::wholeNumber(sent.value(QLatin1String(key)));
        if (!number)
            return MissingField;
        schedule.insert(QLatin1String(key), *number);
    }
    // A schedule names a frequency and a day of the list; a monthly one a day of the month.
    const QJsonObject frequency =
        SeedRecords::find(data, Frequencies, QStringLiteral("DeviceMaintenanceFrequencyID"),
                          schedule.value(QStringLiteral("FrequencyID")));
    if (frequency.isEmpty() || SeedRecords::find(data, Days, QStringLiteral("DayOfWeekID"),
                                                 schedule.value(QStringLiteral("DayOfWeekID")))
                                   .isEmpty())
        return MissingField;
    const int dateOfMonth = schedule.value(QStringLiteral("DateOfMonth")).toInt();
    // Only a frequency named Monthly limits the day of the month to 1 to 31; for other frequencies
    // any whole number, 0 included, is accepted.
    if (frequency.value(QStringLiteral("DeviceMaintenanceFrequencyName")).toString() ==
            QLatin1String("Monthly") &&
        (dateOfMonth < 1 || dateOfMonth > 31))
        return MissingField;
    if (SeedRecords::device(data, sent.value(QStringLiteral("DeviceID")).toString()).isEmpty())
        return UnknownDeviceSchedule;
    return schedule;
}

// Deletes every record whose idKey equals the whole number sent under bodyKey. A missing or
// non-whole ID gives MissingField, a delete that matches nothing gives Failed, otherwise the reply
// is Done.
StandInReply deleteById(StandInServer& server, const RecordedRequest& request, const QString& collection,
                        const QString& bodyKey, const QString& idKey)
{
    const std::optional<int> id = DeviceRecords::wholeNumber(request.json().value(bodyKey));
    if (!id)
        return SeedRecords::resultReply(MissingField);
    if (removeWhere(server.data(), collection, idKey, *id) == 0)
        return SeedRecords::resultReply(Failed);
    return SeedRecords::resultReply(Done);
}

// A text as a JSON string literal, quotes included.
QByteArray jsonString(const QString& text)
{
    // Serialising a one-element array lets QJsonDocument do the escaping, and mid strips the
    // brackets, so the text a"b comes out as "a\"b" with its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// "yyyy-MM-dd HH:mm:ss" of a UTC time, as DevicePosts::timeText writes it; the date is formatted once a day.
class TimeStamps
{
public:
    QByteArray text(qint64 secondsSinceEpoch)
    {
        // Floor division, so times before the epoch fall on the previous day: -1 gives day -1 and
        // second 86399, which is 23:59:59.
        const qint64 day =
            secondsSinceEpoch >= 0 ? secondsSinceEpoch / 86400 : (secondsSinceEpoch - 86399) / 86400;
        // The date text is rebuilt only when the day changes, which suits the rising times of the
        // post loop.
        if (day != currentDay) {
            currentDay = day;
            dayText = QDateTime::fromSecsSinceEpoch(day * 86400, Qt::UTC)
                          .toString(QStringLiteral("yyyy-MM-dd "))
                          .toLatin1();
        }
        // Seconds into the day, 0 to 86399, written as two-digit hours, minutes and seconds.
        const qint64 second = secondsSinceEpoch - day * 86400;
        char clock[9];
        const int hh = int(second / 3600), mm = int(second / 60 % 60), ss = int(second % 60);
        clock[0] = char('0' + hh / 10);
        clock[1] = char('0' + hh % 10);
        clock[2] = ':';
        clock[3] = char('0' + mm / 10);
        clock[4] = char('0' + mm % 10);
        clock[5] = ':';
        clock[6] = char('0' + ss / 10);
        clock[7] = char('0' + ss % 10);
        // The terminating zero makes the QByteArray append stop after eight characters.
        clock[8] = '\0';
        return dayText + clock;
    }

private:
    // Day number and date text of the last day formatted.
    qint64 currentDay = -1;
    QByteArray dayText;
};

// The posts of a parameter from `from` to `to` (seconds since the epoch, UTC, both included), oldest
// first, on its device's cycle and never after its last post nor at or before its data was cleared;
// written straight into the reply, as a year of one-minute posts is half a million of them.
QByteArray parameterDataReply(const QJsonObject& data, const QJsonObject& device,
                              const QJsonObject& parameter, qint64 from, qint64 to)
{
    // Name and unit are escaped once and reused for every post.
    const int parameterID = parameter.value(QStringLiteral("ParameterID")).toInt();
    const QByteArray name = jsonString(parameter.value(QStringLiteral("Name")).toString());
    const QByteArray unit = jsonString(
        DeviceRecords::unitName(data, parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt()));
    const QJsonValue cleared =
        data.value(DataCleared).toObject().value(device.value(QStringLiteral("DeviceID")).toString());
    // A clearing time only ever moves the start later, never earlier.
    if (cleared.isDouble())
        from = std::max(from, qint64(cleared.toDouble()) + 1);

    // Posts fall every period seconds counting back from the last post, so both ends are aligned
    // to last rather than to the requested times.
    const qint64 period = DevicePosts::periodMinutes(device) * 60;
    const qint64 last = DevicePosts::lastPostTime(device, QDateTime::currentDateTimeUtc()).toSecsSinceEpoch();
    QByteArray reply = R"({"Status":true,"Message":"Success","Info":[)";
    if (to >= from && last >= from) {
        // newest is the latest aligned post at or before to, and oldest the earliest at or after
        // from. Example: period 900, last 10000, from 5000, to 8000 gives newest 10000 - 3 × 900 =
        // 7300 and oldest 10000 - 5 × 900 = 5500. That yields posts at 5500, 6400 and 7300.
        const qint64 newest = to >= last ? last : last - ((last - to + period - 1) / period) * period;
        const qint64 oldest = last - ((last - from) / period) * period;
        if (newest >= oldest) {
            // Reserves about 90 bytes per post beyond the name and unit, so the buffer seldom
            // grows during the loop.
            reply.reserve(reply.size() + ((newest - oldest) / period + 1) * (90 + name.size() + unit.size()));
            TimeStamps stamps;
            bool first = true;
            for (qint64 time = oldest; time <= newest; time += period) {
                if (!first)
                    reply += ',';
                first = false;
                reply += R"({"Timestamp":")";
                reply += stamps.text(time);
                reply += R"(","Parameter":)";
                reply += name;
                reply += R"(,"Value":")";
                // Each value comes from DevicePosts::valueAt for this parameter at this post's
                // time and is written inside quotes as text.
                reply += DevicePosts::valueAt(parameterID, QDateTime::fromSecsSinceEpoch(time, Qt::UTC))
                             .toLatin1();
                reply += R"(","Unit":)";
                reply += unit;
                reply += '}';
            }
        }
    }
    // A start after the end, or after the last post, still yields a successful reply with an empty
    // Info list.
    reply += "]}";
    return reply;
}

// The device holding a parameter, with the parameter; empty objects when none does.
std::pair<QJsonObject, QJsonObject> parameterOf(const QJsonObject& data, int parameterID)
{
    // Devices are searched in stored order, and the first one holding the parameter ID wins.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
        const QJsonObject device = entry.toObject();
        for (const QJsonValue& p : device.value(QStringLiteral("Parameters")).toArray()) {
            if (p.toObject().value(QStringLiteral("ParameterID")).toInt() == parameterID)
                return {device, p.toObject()};
        }
    }
    return {};
}

} // namespace

void installMaintenanceHandlers(StandInServer& server)
{
    // The two lookups return their collections exactly as seeded.
    server.setHandler(QStringLiteral("/GetDeviceMaintenanceFrequency"), [&server](const RecordedRequest&) {
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       SeedRecords::collection(server.data(), Frequencies));
    });

    server.setHandler(QStringLiteral("/GetDaysOfWeek"), [&server](const RecordedRequest&) {
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       SeedRecords::collection(server.data(), Days));
    });

    server.setHandler(QStringLiteral("/GetDeviceMaintenance"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        // An unknown device gets the envelope refusal; a known one with no schedules gets an empty
        // list.
        const std::optional<QJsonObject> device = deviceOf(data, request.json());
        if (!device)
            return unknownDevice();
        QJsonArray list;
        const QString id = device->value(QStringLiteral("DeviceID")).toString();
        for (const QJsonValue& schedule : recordsOfDevice(data, Schedules, id))
            list.append(scheduleRow(data, schedule.toObject()));
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/CreateDeviceMaintenance"), [&server](const RecordedRequest& request) {
        QJsonObject& data = server.data();
        // The ID is assigned only after the checks pass, so a refused create uses no ID.
        const auto made = scheduleOf(data, request.json());
        if (const ResultCode* refused = std::get_if<ResultCode>(&made))
            return SeedRecords::resultReply(*refused);
        QJsonObject schedule = std::get<QJsonObject>(made);
        schedule.insert(QStringLiteral("DeviceMaintenanceID"),
                        nextId(data, Schedules, QStringLiteral("DeviceMaintenanceID")));
        QJsonArray schedules = SeedRecords::collection(data, Schedules);
        schedules.append(schedule);
        data.insert(Schedules, schedules);
        return SeedRecords::resultReply(Done);
    });

    server.setHandler(
        QStringLiteral("/DeleteDeviceMaintenanceSetup"), [&server](const RecordedRequest& request) {
            return deleteById(server, request, Schedules, QStringLiteral("MaintenanceScheduleID"),
                              QStringLiteral("DeviceMaintenanceID"));
        });

    server.setHandler(QStringLiteral("/ClearDeviceMaintenance"), [&server](const RecordedRequest& request) {
        const QJsonObject body = request.json();
        // Missing fields give MissingField and an unknown device Failed. Otherwise every schedule
        // of the device is removed and the reply is Done, even if it had none.
        if (!body.value(QStringLiteral("UserEmail")).isString() ||
            !body.value(QStringLiteral("Reason")).isString() ||
            !body.value(QStringLiteral("DeviceID")).isString())
            return SeedRecords::resultReply(MissingField);
        const std::optional<QJsonObject> device = deviceOf(server.data(), body);
        if (!device)
            return SeedRecords::resultReply(Failed);
        removeWhere(server.data(), Schedules, QStringLiteral("DeviceID"),
                    device->value(QStringLiteral("DeviceID")));
        return SeedRecords::resultReply(Done);
    });

    server.setHandler(QStringLiteral("/GetDeviceIgnoreSchedule"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const std::optional<QJsonObject> device = deviceOf(data, request.json());
        if (!device)
            return unknownDevice();
        QJsonArray list;
        const QString id = device->value(QStringLiteral("DeviceID")).toString();
        // Ignore schedules are returned as stored, less their DeviceID.
        for (const QJsonValue& entry : recordsOfDevice(data, IgnoreSchedules, id)) {
            QJsonObject row = entry.toObject();
            row.remove(QStringLiteral("DeviceID"));
            list.append(row);
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(
        QStringLiteral("/DeleteDeviceIgnoreSchedule"), [&server](const RecordedRequest& request) {
            // Here the body key and the stored key are both IgnoreScheduleID, whereas schedule
            // deletes map MaintenanceScheduleID to DeviceMaintenanceID.
            return deleteById(server, request, IgnoreSchedules, QStringLiteral("IgnoreScheduleID"),
                              QStringLiteral("IgnoreScheduleID"));
        });

    server.setHandler(QStringLiteral("/ClearDeviceData"), [&server](const RecordedRequest& request) {
        QJsonObject& data = server.data();
        const QJsonObject body = request.json();
        // Stores the current second for the device, replacing any earlier one. No posts are
        // deleted, since parameter data is generated from the cycle.
        if (!body.value(QStringLiteral("DeviceID")).isString())
            return SeedRecords::resultReply(MissingField);
        const std::optional<QJsonObject> device = deviceOf(data, body);
        if (!device)
            return SeedRecords::resultReply(UnknownDeviceData);
        QJsonObject cleared = data.value(DataCleared).toObject();
        cleared.insert(device->value(QStringLiteral("DeviceID")).toString(),
                       double(QDateTime::currentSecsSinceEpoch()));
        data.insert(DataCleared, cleared);
        return SeedRecords::resultReply(Done);
    });

    server.setHandler(QStringLiteral("/GetDeviceParameterData"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const QJsonObject body = request.json();
        const std::optional<int> id = DeviceRecords::wholeNumber(body.value(QStringLiteral("ParameterID")));
        // With no whole ParameterID, or one no device holds, both objects stay empty and the
        // request is refused.
        const auto [device, parameter] = id ? parameterOf(data, *id) : std::pair<QJsonObject, QJsonObject>();
        if (device.isEmpty())
            return StandInServer::envelope(false, QStringLiteral("Invalid ParameterID supplied."));
        // The dates are the server's own time (UTC), written without a zone.
        const QString format = QStringLiteral("yyyy-MM-ddThh:mm:ss");
        QDateTime start = QDateTime::fromString(body.value(QStringLiteral("StartDate")).toString(), format);
        QDateTime end = QDateTime::fromString(body.value(QStringLiteral("EndDate")).toString(), format);
        if (!start.isValid() || !end.isValid())
            return StandInServer::envelope(false, QStringLiteral("Invalid date range supplied."));
        // setTimeZone keeps the parsed date and clock and only labels them as UTC, so the
        // request's wall-clock values are read as UTC.
        start.setTimeZone(QTimeZone::utc());
        end.setTimeZone(QTimeZone::utc());
        // The pre-built bytes go out as the body with status 200, without passing through the
        // envelope helper.
        return StandInReply{200, parameterDataReply(data, device, parameter, start.toSecsSinceEpoch(),
                                                    end.toSecsSinceEpoch())};
    });
}
