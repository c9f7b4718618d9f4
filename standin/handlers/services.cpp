/*
 * Serves the report list and report deletion from the server's "reports" records. The list handler
 * reshapes each stored report, resolving its frequency type and organisation name through
 * SeedRecords lookups and formatting its hour. The delete handler validates the body, removes the
 * matching record and writes the whole array back into the server's data, so a later /GetReports
 * no longer shows it.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

namespace {

// Code 1 is never produced here.
enum DeleteCode { ReportDeleted = 0, DeleteMissingField = 2, DeleteUnknownReport = 3 };

StandInReply deleteReport(StandInServer& server, const QJsonObject& body)
{
    const QJsonValue idValue = body.value(QStringLiteral("ServiceGroupID"));
    // ServiceGroupID must be a JSON number with a whole value: 4.5 gives toInt() 0, which differs
    // from 4.5, so the request is refused as missing a field. UserEmail and Reason only need to be
    // strings, so empty ones pass.
    if (!idValue.isDouble() || idValue.toDouble() != double(idValue.toInt()) ||
        !body.value(QStringLiteral("UserEmail")).isString() ||
        !body.value(QStringLiteral("Reason")).isString())
        return SeedRecords::resultReply(DeleteMissingField);
    // The array is a working copy; the removal only reaches the records when it is inserted back
    // under "reports".
    QJsonArray reports = SeedRecords::collection(server.data(), QStringLiteral("reports"));
    for (qsizetype i = 0; i < reports.size(); ++i) {
        // Only the first record with that id is removed, and the reply is sent at once.
        if (reports.at(i).toObject().value(QStringLiteral("ServiceGroupID")).toInt() == idValue.toInt()) {
            reports.removeAt(i);
            server.data().insert(QStringLiteral("reports"), reports);
            return SeedRecords::resultReply(ReportDeleted);
        }
    }
    return SeedRecords::resultReply(DeleteUnknownReport);
}

} // namespace

void installServiceHandlers(StandInServer& server)
{
    // The request is ignored, so every stored report is listed each time.
    server.setHandler(QStringLiteral("/GetReports"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("reports"))) {
            const QJsonObject report = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("ServiceGroupID"), report.value(QStringLiteral("ServiceGroupID"))},
                {QStringLiteral("GroupName"), report.value(QStringLiteral("GroupName"))},
                {QStringLiteral("RunType"),
                 SeedRecords::textOf(
                     data, QStringLiteral("frequencyTypes"), QStringLiteral("FrequencyTypeID"),
                     report.value(QStringLiteral("FrequencyTypeID")), QStringLiteral("FrequencyType"))},
                {QStringLiteral("HourOfDayToRun"),
                 QStringLiteral("%1:00").arg(report.value(QStringLiteral("HourOfDayToRun")).toInt(), 2, 10,
                                             QLatin1Char('0'))},
                {QStringLiteral("LastRunTime"), report.value(QStringLiteral("LastRunTime"))},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data, report.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("IsEnabled"), report.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        // An empty reports collection still answers success with an empty list.
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(QStringLiteral("/DeleteReport"), [&server](const RecordedRequest& request) {
        return deleteReport(server, request.json());
    });
}
