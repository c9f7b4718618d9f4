/*
 * Turns a report record into the body of a create or edit request. Three helpers serialise the
 * nested layers: attachmentObject calls botObject and dataPlotObject for each of its entries.
 * toJson then adds the member users and the attachments to the report object and passes it to
 * changeJson. The edit flag fixed at construction is passed through every helper, so the ids
 * appear at all levels or at none.
 */
#include "api/objects/services/AlterServiceObject.h"

#include <QJsonArray>

namespace {

// Each input parameter keeps its code, name, value and unit id. The bot is named by both BotName
// and BotID, and the BotsInServiceID link goes out only for an edit.
QJsonObject botObject(const stSERV_BOT& bot, bool isEdit)
{
    QJsonArray parameters;
    for (const stSERV_BOT_PARAMETER& parameter : bot.BotInputParameters) {
        parameters.append(QJsonObject{
            {QStringLiteral("ParameterCode"), parameter.ParameterCode},
            {QStringLiteral("Parameter"), parameter.Parameter},
            {QStringLiteral("Value"), parameter.Value},
            {QStringLiteral("UnitOfMeasurementID"), parameter.UnitOfMeasurementID},
        });
    }
    QJsonObject object{
        {QStringLiteral("BotName"), bot.BotName},
        {QStringLiteral("BotID"), bot.BotID},
        {QStringLiteral("BotInputParameters"), parameters},
    };
    if (isEdit)
        object.insert(QStringLiteral("BotsInServiceID"), bot.BotsInServiceID);
    return object;
}

// Each plot parameter shrinks to its id, so parameters 4 and 9 give
// [{"ParameterID":4},{"ParameterID":9}]. An edit adds both the plot's DataPlotID and its
// DataPlotsInServiceID.
QJsonObject dataPlotObject(const stSERV_DATA_PLOT& plot, bool isEdit)
{
    QJsonArray parameters;
    for (const stSERV_DATA_PLOT_PARAMETER& parameter : plot.DataPlotParameters)
        parameters.append(QJsonObject{{QStringLiteral("ParameterID"), parameter.ParameterID}});
    QJsonObject object{
        {QStringLiteral("DataPlotName"), plot.DataPlotName},
        {QStringLiteral("DataPlotParameters"), parameters},
    };
    if (isEdit) {
        object.insert(QStringLiteral("DataPlotID"), plot.DataPlotID);
        object.insert(QStringLiteral("DataPlotsInServiceID"), plot.DataPlotsInServiceID);
    }
    return object;
}

// Bots and data plots keep the record's order. An attachment with none of either still sends two
// empty arrays.
QJsonObject attachmentObject(const stSERV_ATTACHMENT& attachment, bool isEdit)
{
    QJsonArray bots;
    for (const stSERV_BOT& bot : attachment.Bots)
        bots.append(botObject(bot, isEdit));
    QJsonArray plots;
    for (const stSERV_DATA_PLOT& plot : attachment.DataPlots)
        plots.append(dataPlotObject(plot, isEdit));
    QJsonObject object{
        {QStringLiteral("ServiceName"), attachment.ServiceName},
        {QStringLiteral("Bots"), bots},
        {QStringLiteral("DataPlots"), plots},
    };
    if (isEdit)
        object.insert(QStringLiteral("ServiceID"), attachment.ServiceID);
    return object;
}

} // namespace

AlterServiceObject::AlterServiceObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterServiceObject::toJson() const
{
    const stSERV_JSON_KEYS keys;
    // Only the id of each member user is sent; the other user fields are dropped.
    QJsonArray users;
    for (const stSERV_USER& user : report.UsersInServiceGroup)
        users.append(QJsonObject{{QStringLiteral("UserID"), user.UserID}});
    QJsonArray attachments;
    for (const stSERV_ATTACHMENT& attachment : report.Services)
        attachments.append(attachmentObject(attachment, isEdit));

    // Every scheduling field goes out whatever FrequencyTypeID is, including HourOfDayToRun and
    // IntervalInMinutes.
    QJsonObject reportObject{
        {keys.GroupName, report.GroupName},
        {keys.FrequencyTypeID, report.FrequencyTypeID},
        {keys.HourOfDayToRun, report.HourOfDayToRun},
        {keys.IntervalInMinutes, report.IntervalInMinutes},
        {keys.OrganisationID, report.OrganisationID},
        {keys.ServiceTypeID, report.ServiceTypeID},
        {keys.IsParent, report.IsParent},
        {keys.UsersInServiceGroup, users},
        {keys.Services, attachments},
    };
    if (isEdit)
        reportObject.insert(keys.ServiceGroupID, report.ServiceGroupID);
    // The report is nested under one key, and changeJson adds the shared change fields beside it.
    return changeJson(QJsonObject{{QStringLiteral("ReportObject"), reportObject}});
}
