/*
 * Fetches one report and turns the reply's "ReportDetails" object into an stSERV_OBJECT: first the
 * report fields and users, then each attachment with its bots and data plots, each of those with
 * its parameters. The file-local readers never fail. A missing key or a value of the wrong JSON
 * type reads as 0, empty text, false or an empty list, and a non-object element becomes an empty
 * record. readReport is static, so it can read any such object without a worker.
 */
#include "api/workers/services/GetServiceDetailWorker.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// A number such as 12 reads as empty text, not "12".
QString textOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Only a whole number that fits an int; a text, a fraction or anything else reads 0.
int integerOf(const QJsonObject& object, const QString& key)
{
    // For example, 42 and 42.0 read 42, 42.5 reads 0, 3e10 reads 0 because it exceeds the int
    // range, and "42" reads 0 because it is a string.
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Infinities and NaN are rejected before the range test, so the int cast below only ever sees
    // values an int can hold.
    if (!std::isfinite(number) || std::floor(number) != number ||
        number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return 0;
    return int(number);
}

bool flagOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    // Only a real JSON true counts; the string "true" or the number 1 reads as false.
    return value.isBool() && value.toBool();
}

QJsonArray listOf(const QJsonObject& object, const QString& key)
{
    // A missing key or a non-array value gives an empty array, so the loops that use it run zero
    // times.
    return object.value(key).toArray();
}

// Reads one bot entry with its input parameters in reply order; parameter values stay text.
stSERV_BOT readBot(const QJsonObject& entry)
{
    stSERV_BOT bot;
    bot.BotID = integerOf(entry, QStringLiteral("BotID"));
    bot.BotName = textOf(entry, QStringLiteral("BotName"));
    bot.BotsInServiceID = integerOf(entry, QStringLiteral("BotsInServiceID"));
    for (const QJsonValue& element : listOf(entry, QStringLiteral("BotInputParameters"))) {
        const QJsonObject item = element.toObject();
        stSERV_BOT_PARAMETER parameter;
        parameter.ParameterCode = textOf(item, QStringLiteral("ParameterCode"));
        parameter.Parameter = textOf(item, QStringLiteral("Parameter"));
        parameter.Value = textOf(item, QStringLiteral("Value"));
        parameter.UnitOfMeasurementID = integerOf(item, QStringLiteral("UnitOfMeasurementID"));
        parameter.UnitOfMeasurement = textOf(item, QStringLiteral("UnitOfMeasurement"));
        bot.BotInputParameters.append(parameter);
    }
    return bot;
}

stSERV_DATA_PLOT readDataPlot(const QJsonObject& entry)
{
    stSERV_DATA_PLOT plot;
    plot.DataPlotID = integerOf(entry, QStringLiteral("DataPlotID"));
    plot.DataPlotName = textOf(entry, QStringLiteral("DataPlotName"));
    plot.DataPlotsInServiceID = integerOf(entry, QStringLiteral("DataPlotsInServiceID"));
    for (const QJsonValue& element : listOf(entry, QStringLiteral("DataPlotParameters"))) {
        const QJsonObject item = element.toObject();
        stSERV_DATA_PLOT_PARAMETER parameter;
        parameter.ParameterID = integerOf(item, QStringLiteral("ParameterID"));
        parameter.Name = textOf(item, QStringLiteral("Name"));
        parameter.UnitOfMeasurement = textOf(item, QStringLiteral("UnitOfMeasurement"));
        plot.DataPlotParameters.append(parameter);
    }
    return plot;
}

// Each attachment holds its bots and its data plots as two separate lists, each read in reply
// order.
stSERV_ATTACHMENT readAttachment(const QJsonObject& entry)
{
    stSERV_ATTACHMENT attachment;
    attachment.ServiceID = integerOf(entry, QStringLiteral("ServiceID"));
    attachment.ServiceName = textOf(entry, QStringLiteral("ServiceName"));
    for (const QJsonValue& element : listOf(entry, QStringLiteral("Bots")))
        attachment.Bots.append(readBot(element.toObject()));
    for (const QJsonValue& element : listOf(entry, QStringLiteral("DataPlots")))
        attachment.DataPlots.append(readDataPlot(element.toObject()));
    return attachment;
}

} // namespace

GetServiceDetailWorker::GetServiceDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    registerServiceMetaTypes();
}

void GetServiceDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetReportDetails"));
}

stSERV_OBJECT GetServiceDetailWorker::readReport(const QJsonObject& details)
{
    // Report-level keys come from stSERV_JSON_KEYS, while nested entries use the literal key names
    // in the readers above.
    const stSERV_JSON_KEYS keys;
    stSERV_OBJECT report;
    report.ServiceGroupID = integerOf(details, keys.ServiceGroupID);
    report.GroupName = textOf(details, keys.GroupName);
    report.FrequencyTypeID = integerOf(details, keys.FrequencyTypeID);
    report.FrequencyType = textOf(details, keys.FrequencyType);
    report.HourOfDayToRun = integerOf(details, keys.HourOfDayToRun);
    report.IntervalInMinutes = integerOf(details, keys.IntervalInMinutes);
    report.OrganisationID = integerOf(details, keys.OrganisationID);
    report.Organisation = textOf(details, keys.Organisation);
    report.ServiceTypeID = integerOf(details, keys.ServiceTypeID);
    report.ServiceType = textOf(details, keys.ServiceType);
    report.IsParent = flagOf(details, keys.IsParent);
    report.IsEnabled = flagOf(details, keys.IsEnabled);
    for (const QJsonValue& element : listOf(details, keys.UsersInServiceGroup)) {
        const QJsonObject item = element.toObject();
        // User IDs are read as text, so a numeric UserID arrives empty.
        report.UsersInServiceGroup.append(stSERV_USER{textOf(item, QStringLiteral("UserID")),
                                                      textOf(item, QStringLiteral("Firstname")),
                                                      textOf(item, QStringLiteral("Lastname"))});
    }
    for (const QJsonValue& element : listOf(details, keys.Services))
        report.Services.append(readAttachment(element.toObject()));
    return report;
}

void GetServiceDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        // On failure, an empty report goes out with the server's message when that message is
        // text, and an empty string otherwise.
        emit ServcieDetailsReady(false, stSERV_OBJECT(), message.isString() ? message.toString() : QString());
        return;
    }
    // A non-object info or a missing "ReportDetails" gives an empty object, and so a report of
    // zeros and empty lists that is still sent with true.
    const QJsonObject details = info.toObject().value(QStringLiteral("ReportDetails")).toObject();
    emit ServcieDetailsReady(true, readReport(details), QStringLiteral("Success"));
}
