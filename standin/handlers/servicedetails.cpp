#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QRegularExpression>

// The report lookups (frequencies, bot categories, bots and their parameters), a report's details,
// create, edit and enable/disable. Reports are stored in the "reports" collection with ids only; the
// names of sites, users, bots, units and plotted parameters are resolved when a reply is built.

namespace {

const QString Reports = QStringLiteral("reports");
// ServiceGroupID is the key both for finding a stored report and for the id sent back in replies.
const QString ServiceGroupID = QStringLiteral("ServiceGroupID");

// Result codes of a create or an edit, as the management API numbers them.
enum AlterCode {
    Done = 0,
    // MissingField covers both absent fields and fields of the wrong JSON type, as hasEveryField
    // decides.
    MissingField = 2,
    SpecialCharacters = 3,
    UnknownOrganisation = 4,
    UnknownServiceType = 5,
    UnknownFrequency = 6,
    UnknownUnit = 7,
    UnknownPlotParameter = 8,
    EmptyAttachment = 9,
    UnknownUser = 10,
    HourOutOfRange = 11,
};

// True only for a JSON number equal to its int conversion, so 12 passes while 12.5, "12" and a
// missing value fail.
bool isWhole(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

// Index of the first report with that ServiceGroupID, or -1; a report lacking the field compares
// as 0.
int indexOfReport(const QJsonArray& reports, int id)
{
    for (qsizetype i = 0; i < reports.size(); ++i) {
        if (reports.at(i).toObject().value(ServiceGroupID).toInt() == id)
            return int(i);
    }
    return -1;
}

// True exactly when SeedRecords::find gives a non-empty object for key equal to id in the named
// collection.
bool exists(const QJsonObject& data, const QString& collection, const QString& key, const QJsonValue& id)
{
    return !SeedRecords::find(data, collection, key, id).isEmpty();
}

// A device parameter by its id, searched over every device; empty when there is none.
QJsonObject deviceParameter(const QJsonObject& data, int parameterID)
{
    // Devices and their parameters are searched in stored order, so if two devices share a
    // ParameterID the first one wins.
    for (const QJsonValue& device : SeedRecords::collection(data, QStringLiteral("devices"))) {
        for (const QJsonValue& parameter : device.toObject().value(QStringLiteral("Parameters")).toArray()) {
            if (parameter.toObject().value(QStringLiteral("ParameterID")).toInt() == parameterID)
                return parameter.toObject();
        }
    }
    return {};
}

QString unitName(const QJsonObject& data, const QJsonValue& unitID)
{
    // reportDetails calls this even for unit id 0, the unit-less value that checkReport accepts.
    return SeedRecords::textOf(data, QStringLiteral("unitsOfMeasurement"),
                               QStringLiteral("UnitOfMeasurementID"), unitID,
                               QStringLiteral("UnitOfMeasurement"));
}

// The name of a bot parameter by its code: the bot's own parameters first, then the time parameters.
QString parameterName(const QJsonObject& data, int botID, const QString& code)
{
    // A bot's own entry must match both BotID and ParameterCode, so one code can carry a different
    // name for each bot; the time parameters are shared by all bots and are matched by code alone.
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("botParameters"))) {
        const QJsonObject parameter = entry.toObject();
        if (parameter.value(QStringLiteral("BotID")).toInt() == botID &&
            parameter.value(QStringLiteral("ParameterCode")).toString() == code)
            return parameter.value(QStringLiteral("Name")).toString();
    }
    return SeedRecords::textOf(data, QStringLiteral("botTimeParameters"), QStringLiteral("ParameterCode"),
                               code, QStringLiteral("Name"));
}

// Builds the reply form of one stored report. It starts from a copy of the record, so every stored
// field (ids, IsEnabled, LastRunTime) passes through. It then adds the organisation, frequency and
// service type names and replaces the user and attachment lists with name-resolved ones.
QJsonObject reportDetails(const QJsonObject& data, const QJsonObject& report)
{
    QJsonArray users;
    // Each user id becomes an id plus names; the user record is read by FirstName and Lastname,
    // but the reply keys are Firstname and Lastname. A user record without names gives empty
    // strings.
    for (const QJsonValue& entry : report.value(QStringLiteral("UsersInServiceGroup")).toArray()) {
        const QString id = entry.toObject().value(QStringLiteral("UserID")).toString();
        const QJsonObject user = SeedRecords::user(data, id);
        users.append(
            QJsonObject{{QStringLiteral("UserID"), id},
                        {QStringLiteral("Firstname"), user.value(QStringLiteral("FirstName")).toString()},
                        {QStringLiteral("Lastname"), user.value(QStringLiteral("Lastname")).toString()}});
    }

    QJsonArray services;
    for (const QJsonValue& entry : report.value(QStringLiteral("Services")).toArray()) {
        QJsonObject attachment = entry.toObject();
        QJsonArray bots;
        for (const QJsonValue& botEntry : attachment.value(QStringLiteral("Bots")).toArray()) {
            QJsonObject bot = botEntry.toObject();
            const int botID = bot.value(QStringLiteral("BotID")).toInt();
            const QString name = SeedRecords::textOf(data, QStringLiteral("bots"), QStringLiteral("BotID"),
                                                     botID, QStringLiteral("Bot"));
            // A stored BotName is overwritten only when the bots collection gives a non-empty name
            // for the id.
            if (!name.isEmpty())
                bot.insert(QStringLiteral("BotName"), name);
            QJsonArray parameters;
            for (const QJsonValue& parameterEntry :
                 bot.value(QStringLiteral("BotInputParameters")).toArray()) {
                QJsonObject parameter = parameterEntry.toObject();
                // A parameter keeps its stored Parameter text when it has one, and only an empty
                // or missing one is filled from parameterName; the unit text, by contrast, is
                // always recomputed from the id.
                if (parameter.value(QStringLiteral("Parameter")).toString().isEmpty())
                    parameter.insert(
                        QStringLiteral("Parameter"),
                        parameterName(data, botID,
                                      parameter.value(QStringLiteral("ParameterCode")).toString()));
                parameter.insert(QStringLiteral("UnitOfMeasurement"),
                                 unitName(data, parameter.value(QStringLiteral("UnitOfMeasurementID"))));
                parameters.append(parameter);
            }
            bot.insert(QStringLiteral("BotInputParameters"), parameters);
            bots.append(bot);
        }
        QJsonArray plots;
        for (const QJsonValue& plotEntry : attachment.value(QStringLiteral("DataPlots")).toArray()) {
            QJsonObject plot = plotEntry.toObject();
            QJsonArray parameters;
            for (const QJsonValue& parameterEntry :
                 plot.value(QStringLiteral("DataPlotParameters")).toArray()) {
                // Each plotted parameter is rebuilt from its id alone, so any other field stored
                // on it is left out of the reply; an id with no device parameter gives an empty
                // Name.
                const int id = parameterEntry.toObject().value(QStringLiteral("ParameterID")).toInt();
                const QJsonObject parameter = deviceParameter(data, id);
                parameters.append(QJsonObject{
                    {QStringLiteral("ParameterID"), id},
                    {QStringLiteral("Name"), parameter.value(QStringLiteral("Name")).toString()},
                    {QStringLiteral("UnitOfMeasurement"),
                     unitName(data, parameter.value(QStringLiteral("UnitOfMeasurementID")))},
                });
            }
            plot.insert(QStringLiteral("DataPlotParameters"), parameters);
            plots.append(plot);
        }
        attachment.insert(QStringLiteral("Bots"), bots);
        attachment.insert(QStringLiteral("DataPlots"), plots);
        // Every attachment is reported as enabled, whatever is stored.
        attachment.insert(QStringLiteral("IsEnabled"), true);
        services.append(attachment);
    }

    QJsonObject details = report;
    details.insert(
        QStringLiteral("Organisation"),
        SeedRecords::organisationName(data, report.value(QStringLiteral("OrganisationID")).toInt()));
    details.insert(QStringLiteral("FrequencyType"),
                   SeedRecords::textOf(
                       data, QStringLiteral("frequencyTypes"), QStringLiteral("FrequencyTypeID"),
                       report.value(QStringLiteral("FrequencyTypeID")), QStringLiteral("FrequencyType")));
    details.insert(QStringLiteral("ServiceType"),
                   SeedRecords::textOf(data, QStringLiteral("serviceTypes"), QStringLiteral("ServiceTypeID"),
                                       report.value(QStringLiteral("ServiceTypeID")),
                                       QStringLiteral("ServiceType")));
    details.insert(QStringLiteral("UsersInServiceGroup"), users);
    details.insert(QStringLiteral("Services"), services);
    return details;
}

// The lookups of one request body: a list of a collection's records, each cut to the given keys.
QJsonArray pick(const QJsonArray& records, const QStringList& keys)
{
    // Records keep their stored order, and any field not named in keys is left out of the output.
    QJsonArray list;
    for (const QJsonValue& entry : records) {
        QJsonObject out;
        for (const QString& key : keys)
            out.insert(key, entry.toObject().value(key));
        list.append(out);
    }
    return list;
}

// The fields a client sees of a bot parameter; BotID and Kind stay internal and are used only to
// filter in botParameters.
const QStringList ParameterKeys = {QStringLiteral("ParameterCode"), QStringLiteral("Name"),
                                   QStringLiteral("IsRequired"), QStringLiteral("DefaultValue"),
                                   QStringLiteral("UnitOfMeasurementID")};

StandInReply botParameters(StandInServer& server, const RecordedRequest& request, const QString& kind)
{
    // The bot id must be a whole number naming a stored bot, even for the time parameters, which
    // do not depend on it.
    const QJsonValue botID = request.json().value(QStringLiteral("BotID"));
    const QJsonObject& data = server.data();
    if (!isWhole(botID) || !exists(data, QStringLiteral("bots"), QStringLiteral("BotID"), botID.toInt()))
        return StandInServer::envelope(false, QStringLiteral("The bot does not exist."));
    if (kind == QLatin1String("Time"))
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            pick(SeedRecords::collection(data, QStringLiteral("botTimeParameters")), ParameterKeys));
    // Default and Other select the bot's parameters whose Kind text equals kind exactly; a bot
    // with none gets an empty, successful list.
    QJsonArray chosen;
    for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("botParameters"))) {
        const QJsonObject parameter = entry.toObject();
        if (parameter.value(QStringLiteral("BotID")).toInt() == botID.toInt() &&
            parameter.value(QStringLiteral("Kind")).toString() == kind)
            chosen.append(parameter);
    }
    return StandInServer::envelope(true, QStringLiteral("Success"), pick(chosen, ParameterKeys));
}

bool hasSpecialCharacters(const QString& name)
{
    // Any single character of the set anywhere in the name counts. For example "Daily/Weekly" is
    // caught by the slash, while "North & South - daily" passes because &, - and spaces are not in
    // the set. The expression is static, so it is built once.
    static const QRegularExpression special(QStringLiteral("[`~@#$%^*+={}\\[\\]|\\\\/:;\"<>]"));
    return special.match(name).hasMatch();
}

bool isNonEmptyText(const QJsonValue& value)
{
    // A missing value, a non-string and "" all fail.
    return value.isString() && !value.toString().isEmpty();
}

// The whole body's shape: every field the create (and, when editing, the edit) needs.
bool hasEveryField(const QJsonObject& body, bool isEdit)
{
    // A ReportObject that is not an object becomes an empty one and fails the report.isEmpty()
    // test; UserEmail and Reason are checked only for being strings.
    const QJsonObject report = body.value(QStringLiteral("ReportObject")).toObject();
    if (!body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString() || report.isEmpty() ||
        !isNonEmptyText(report.value(QStringLiteral("GroupName"))) ||
        !report.value(QStringLiteral("IsParent")).isBool() ||
        !report.value(QStringLiteral("UsersInServiceGroup")).isArray() ||
        !report.value(QStringLiteral("Services")).isArray())
        return false;
    // IntervalInMinutes is only required to be whole; none of these five values is range-checked
    // here.
    for (const char* key :
         {"FrequencyTypeID", "HourOfDayToRun", "IntervalInMinutes", "OrganisationID", "ServiceTypeID"}) {
        if (!isWhole(report.value(QLatin1String(key))))
            return false;
    }
    if (isEdit && !isWhole(report.value(ServiceGroupID)))
        return false;
    for (const QJsonValue& user : report.value(QStringLiteral("UsersInServiceGroup")).toArray()) {
        if (!isNonEmptyText(user.toObject().value(QStringLiteral("UserID"))))
            return false;
    }
    for (const QJsonValue& entry : report.value(QStringLiteral("Services")).toArray()) {
        const QJsonObject attachment = entry.toObject();
        // An edit needs every attachment to carry a whole ServiceID, but 0 is whole, so an edit
        // can add an attachment by sending ServiceID 0, and assignIds then gives it a new id.
        if (!isNonEmptyText(attachment.value(QStringLiteral("ServiceName"))) ||
            !attachment.value(QStringLiteral("Bots")).isArray() ||
            !attachment.value(QStringLiteral("DataPlots")).isArray() ||
            (isEdit && !isWhole(attachment.value(QStringLiteral("ServiceID")))))
            return false;
        for (const QJsonValue& botEntry : attachment.value(QStringLiteral("Bots")).toArray()) {
            const QJsonObject bot = botEntry.toObject();
            if (!isWhole(bot.value(QStringLiteral("BotID"))) ||
                !bot.value(QStringLiteral("BotInputParameters")).isArray())
                return false;
            for (const QJsonValue& parameter : bot.value(QStringLiteral("BotInputParameters")).toArray()) {
                const QJsonObject item = parameter.toObject();
                // Value must be a string even when it holds a number, and each parameter needs a
                // whole UnitOfMeasurementID, which may be 0.
                if (!isNonEmptyText(item.value(QStringLiteral("ParameterCode"))) ||
                    !item.value(QStringLiteral("Value")).isString() ||
                    !isWhole(item.value(QStringLiteral("UnitOfMeasurementID"))))
                    return false;
            }
        }
        for (const QJsonValue& plotEntry : attachment.value(QStringLiteral("DataPlots")).toArray()) {
            const QJsonObject plot = plotEntry.toObject();
            // Plot names must be non-empty; BotsInServiceID, DataPlotID and DataPlotsInServiceID
            // are not required, because assignIds fills them in when missing.
            if (!isNonEmptyText(plot.value(QStringLiteral("DataPlotName"))) ||
                !plot.value(QStringLiteral("DataPlotParameters")).isArray())
                return false;
            for (const QJsonValue& parameter : plot.value(QStringLiteral("DataPlotParameters")).toArray()) {
                if (!isWhole(parameter.toObject().value(QStringLiteral("ParameterID"))))
                    return false;
            }
        }
    }
    return true;
}

// Checks the report of a create or an edit against the records, in the order the codes are numbered.
AlterCode checkReport(const QJsonObject& data, const QJsonObject& body, bool isEdit)
{
    if (!hasEveryField(body, isEdit))
        return MissingField;
    const QJsonObject report = body.value(QStringLiteral("ReportObject")).toObject();
    const QJsonArray services = report.value(QStringLiteral("Services")).toArray();

    // Only the group, attachment and plot names are screened for special characters; parameter
    // codes and values are not.
    bool special = hasSpecialCharacters(report.value(QStringLiteral("GroupName")).toString());
    for (const QJsonValue& entry : services) {
        const QJsonObject attachment = entry.toObject();
        special = special || hasSpecialCharacters(attachment.value(QStringLiteral("ServiceName")).toString());
        for (const QJsonValue& plot : attachment.value(QStringLiteral("DataPlots")).toArray())
            special = special ||
                      hasSpecialCharacters(plot.toObject().value(QStringLiteral("DataPlotName")).toString());
    }
    if (special)
        return SpecialCharacters;

    const QJsonObject organisation =
        SeedRecords::organisation(data, report.value(QStringLiteral("OrganisationID")).toInt());
    // The organisation must exist and its IsParent flag must equal the one sent; a mismatch is
    // also reported as an unknown organisation.
    if (organisation.isEmpty() || organisation.value(QStringLiteral("IsParent")).toBool() !=
                                      report.value(QStringLiteral("IsParent")).toBool())
        return UnknownOrganisation;
    if (!exists(data, QStringLiteral("serviceTypes"), QStringLiteral("ServiceTypeID"),
                report.value(QStringLiteral("ServiceTypeID")).toInt()))
        return UnknownServiceType;
    if (!exists(data, QStringLiteral("frequencyTypes"), QStringLiteral("FrequencyTypeID"),
                report.value(QStringLiteral("FrequencyTypeID")).toInt()))
        return UnknownFrequency;

    for (const QJsonValue& entry : services) {
        for (const QJsonValue& bot : entry.toObject().value(QStringLiteral("Bots")).toArray()) {
            for (const QJsonValue& parameter :
                 bot.toObject().value(QStringLiteral("BotInputParameters")).toArray()) {
                const int unit = parameter.toObject().value(QStringLiteral("UnitOfMeasurementID")).toInt();
                // 0 is a value without a unit.
                if (unit != 0 && !exists(data, QStringLiteral("unitsOfMeasurement"),
                                         QStringLiteral("UnitOfMeasurementID"), unit))
                    return UnknownUnit;
            }
        }
    }
    for (const QJsonValue& entry : services) {
        for (const QJsonValue& plot : entry.toObject().value(QStringLiteral("DataPlots")).toArray()) {
            for (const QJsonValue& parameter :
                 plot.toObject().value(QStringLiteral("DataPlotParameters")).toArray()) {
                if (deviceParameter(data, parameter.toObject().value(QStringLiteral("ParameterID")).toInt())
                        .isEmpty())
                    return UnknownPlotParameter;
            }
        }
    }
    // An attachment needs at least one bot or one plot; a report with no attachments at all passes
    // this step, as does an empty user list.
    for (const QJsonValue& entry : services) {
        const QJsonObject attachment = entry.toObject();
        if (attachment.value(QStringLiteral("Bots")).toArray().isEmpty() &&
            attachment.value(QStringLiteral("DataPlots")).toArray().isEmpty())
            return EmptyAttachment;
    }
    for (const QJsonValue& user : report.value(QStringLiteral("UsersInServiceGroup")).toArray()) {
        if (SeedRecords::user(data, user.toObject().value(QStringLiteral("UserID")).toString()).isEmpty())
            return UnknownUser;
    }
    // Hours 0 through 24 inclusive pass, so 24 is accepted while 25 or -1 gets code 11.
    const int hour = report.value(QStringLiteral("HourOfDayToRun")).toInt();
    if (hour < 0 || hour > 24)
        return HourOutOfRange;
    return Done;
}

// The largest value of an id key anywhere in the stored reports (nested lists included).
int largestId(const QJsonValue& value, const QString& key)
{
    // The result never drops below 0, and a value stored under the matching key is not searched
    // further. For [{"ServiceID": 3, "Extra": [{"ServiceID": 7}]}] and key ServiceID the result is
    // 7; with no match it is 0.
    int largest = 0;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            largest = qMax(largest, largestId(element, key));
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == key)
                largest = qMax(largest, it.value().toInt());
            else
                largest = qMax(largest, largestId(it.value(), key));
        }
    }
    return largest;
}

// Gives every entry that has no id yet (a create, or an item added in an edit) a new one.
void assignIds(QJsonObject& data, QJsonObject& report)
{
    const QJsonArray stored = SeedRecords::collection(data, Reports);
    // next scans the stored reports for a key only on its first use and then counts up, so new
    // entries in one call get consecutive ids: with a stored largest ServiceID of 7, two new
    // attachments get 8 and 9. On an edit, the report's previous version is still in the stored
    // collection, so its ids count too.
    auto next = [&stored](const QString& key, int& last) {
        if (last == 0)
            last = largestId(stored, key);
        return ++last;
    };
    // Each counter serves one key; a new plot can draw two ids, DataPlotID and
    // DataPlotsInServiceID, from separate counters.
    int service = 0, botEntry = 0, plot = 0, plotEntry = 0;
    QJsonArray services;
    for (const QJsonValue& entry : report.value(QStringLiteral("Services")).toArray()) {
        QJsonObject attachment = entry.toObject();
        // An entry whose id is missing or 0 counts as new, and a non-zero id is kept as sent.
        if (attachment.value(QStringLiteral("ServiceID")).toInt() == 0)
            attachment.insert(QStringLiteral("ServiceID"), next(QStringLiteral("ServiceID"), service));
        QJsonArray bots;
        for (const QJsonValue& botValue : attachment.value(QStringLiteral("Bots")).toArray()) {
            QJsonObject bot = botValue.toObject();
            if (bot.value(QStringLiteral("BotsInServiceID")).toInt() == 0)
                bot.insert(QStringLiteral("BotsInServiceID"),
                           next(QStringLiteral("BotsInServiceID"), botEntry));
            bots.append(bot);
        }
        QJsonArray plots;
        for (const QJsonValue& plotValue : attachment.value(QStringLiteral("DataPlots")).toArray()) {
            QJsonObject dataPlot = plotValue.toObject();
            if (dataPlot.value(QStringLiteral("DataPlotID")).toInt() == 0)
                dataPlot.insert(QStringLiteral("DataPlotID"), next(QStringLiteral("DataPlotID"), plot));
            if (dataPlot.value(QStringLiteral("DataPlotsInServiceID")).toInt() == 0)
                dataPlot.insert(QStringLiteral("DataPlotsInServiceID"),
                                next(QStringLiteral("DataPlotsInServiceID"), plotEntry));
            plots.append(dataPlot);
        }
        attachment.insert(QStringLiteral("Bots"), bots);
        attachment.insert(QStringLiteral("DataPlots"), plots);
        services.append(attachment);
    }
    report.insert(QStringLiteral("Services"), services);
}

StandInReply alterReport(StandInServer& server, const QJsonObject& body, bool isEdit)
{
    QJsonObject& data = server.data();
    QJsonArray reports = SeedRecords::collection(data, Reports);
    QJsonObject report = body.value(QStringLiteral("ReportObject")).toObject();
    // The edit target is looked up before validation, but its absence is reported only after
    // checkReport passes, so an invalid edit of an unknown report answers with its check code.
    const int index = isEdit ? indexOfReport(reports, report.value(ServiceGroupID).toInt()) : -1;
    const AlterCode code = checkReport(data, body, isEdit);
    if (code != Done)
        return SeedRecords::resultReply(code);
    if (isEdit && index < 0)
        return StandInServer::envelope(false, QStringLiteral("The report does not exist."));

    // Ids are assigned from the collection as it stands before this change is stored.
    assignIds(data, report);
    if (isEdit) {
        // An edit replaces the stored report with the one sent, carrying over only IsEnabled and
        // LastRunTime from the old record.
        const QJsonObject old = reports.at(index).toObject();
        report.insert(QStringLiteral("IsEnabled"), old.value(QStringLiteral("IsEnabled")));
        report.insert(QStringLiteral("LastRunTime"), old.value(QStringLiteral("LastRunTime")));
        reports.replace(index, report);
    } else {
        // A new report takes one more than the largest stored ServiceGroupID: stored ids 4 and 9
        // give 10, and an empty collection gives 1. Any ServiceGroupID sent in the body is
        // overwritten.
        report.insert(ServiceGroupID, largestId(reports, ServiceGroupID) + 1);
        report.insert(QStringLiteral("IsEnabled"), true);
        report.insert(QStringLiteral("LastRunTime"), QString());
        reports.append(report);
    }
    data.insert(Reports, reports);
    return SeedRecords::resultReply(Done);
}

// Flips IsEnabled of each listed report rather than setting it; a report lacking the flag counts
// as disabled and becomes enabled.
StandInReply enableDisableReports(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue ids = body.value(QStringLiteral("ServiceGroupIDs"));
    // An empty ServiceGroupIDs array still succeeds, with an empty result list.
    if (!ids.isArray() || !body.value(QStringLiteral("UserEmail")).isString())
        return StandInServer::envelope(
            false, QStringLiteral("Not all required fields were recevied by the ManagementAPI."));
    QJsonArray reports = SeedRecords::collection(server.data(), Reports);
    QJsonArray results;
    // Each entry gets one result, in request order: Status true when the report was found and
    // flipped, false for a non-whole or unknown id. Listing one id twice flips it twice, leaving
    // it as it was, with two true results.
    for (const QJsonValue& id : ids.toArray()) {
        const int index = isWhole(id) ? indexOfReport(reports, id.toInt()) : -1;
        if (index >= 0) {
            QJsonObject report = reports.at(index).toObject();
            report.insert(QStringLiteral("IsEnabled"), !report.value(QStringLiteral("IsEnabled")).toBool());
            reports.replace(index, report);
        }
        // The server names each report by its id as a text.
        results.append(QJsonObject{{ServiceGroupID, QString::number(id.toInt())},
                                   {QStringLiteral("Status"), index >= 0}});
    }
    server.data().insert(Reports, reports);
    return StandInServer::envelope(true, QStringLiteral("Success"), results);
}

} // namespace

void installServiceDetailHandlers(StandInServer& server)
{
    // The stored FrequencyType text is sent under the key Type.
    server.setHandler(QStringLiteral("/GetFrequencyTypes"), [&server](const RecordedRequest&) {
        QJsonArray list;
        for (const QJsonValue& entry :
             SeedRecords::collection(server.data(), QStringLiteral("frequencyTypes"))) {
            const QJsonObject type = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("FrequencyTypeID"), type.value(QStringLiteral("FrequencyTypeID"))},
                {QStringLiteral("Type"), type.value(QStringLiteral("FrequencyType"))}});
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/GetBotCategories"), [&server](const RecordedRequest&) {
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            pick(SeedRecords::collection(server.data(), QStringLiteral("botCategories")),
                 {QStringLiteral("CategoryID"), QStringLiteral("Category")}));
    });

    server.setHandler(QStringLiteral("/GetBotsInCategory"), [&server](const RecordedRequest& request) {
        const QJsonValue category = request.json().value(QStringLiteral("CategoryID"));
        // A CategoryID that is not a whole number gets the missing-fields message; a bot without a
        // CategoryID compares as 0.
        if (!isWhole(category))
            return StandInServer::envelope(
                false, QStringLiteral("Not all required fields were recevied by the ManagementAPI."));
        QJsonArray bots;
        for (const QJsonValue& entry : SeedRecords::collection(server.data(), QStringLiteral("bots"))) {
            if (entry.toObject().value(QStringLiteral("CategoryID")).toInt() == category.toInt())
                bots.append(entry);
        }
        return StandInServer::envelope(true, QStringLiteral("Success"),
                                       pick(bots, {QStringLiteral("BotID"), QStringLiteral("Bot")}));
    });

    // The three parameter routes differ only in the kind passed to botParameters.
    server.setHandler(QStringLiteral("/GetBotDefaultParameters"), [&server](const RecordedRequest& request) {
        return botParameters(server, request, QStringLiteral("Default"));
    });
    server.setHandler(QStringLiteral("/GetBotTimeParameters"), [&server](const RecordedRequest& request) {
        return botParameters(server, request, QStringLiteral("Time"));
    });
    server.setHandler(QStringLiteral("/GetBotOtherParameters"), [&server](const RecordedRequest& request) {
        return botParameters(server, request, QStringLiteral("Other"));
    });

    server.setHandler(QStringLiteral("/GetReportDetails"), [&server](const RecordedRequest& request) {
        const QJsonValue id = request.json().value(ServiceGroupID);
        const QJsonArray reports = SeedRecords::collection(server.data(), Reports);
        // A non-whole and an unknown ServiceGroupID both answer that the report does not exist;
        // the details come wrapped under ReportDetails.
        const int index = isWhole(id) ? indexOfReport(reports, id.toInt()) : -1;
        if (index < 0)
            return StandInServer::envelope(false, QStringLiteral("The report does not exist."));
        return StandInServer::envelope(
            true, QStringLiteral("Success"),
            QJsonObject{{QStringLiteral("ReportDetails"),
                         reportDetails(server.data(), reports.at(index).toObject())}});
    });

    // Create and edit share alterReport; only the edit requires a ServiceGroupID and matches it
    // against a stored report.
    server.setHandler(QStringLiteral("/CreateReport"), [&server](const RecordedRequest& request) {
        return alterReport(server, request.json(), false);
    });
    server.setHandler(QStringLiteral("/EditReport"), [&server](const RecordedRequest& request) {
        return alterReport(server, request.json(), true);
    });

    server.setHandler(QStringLiteral("/EnableDisableReports"), [&server](const RecordedRequest& request) {
        return enableDisableReports(server, request.json());
    });
}
