#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

void installServiceHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetReports"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("reports"))) {
            const QJsonObject report = entry.toObject();
            list.append(QJsonObject{
                {QStringLiteral("ServiceGroupID"), report.value(QStringLiteral("ServiceGroupID"))},
                {QStringLiteral("GroupName"), report.value(QStringLiteral("GroupName"))},
                {QStringLiteral("RunType"),
                 SeedRecords::textOf(data, QStringLiteral("frequencyTypes"), QStringLiteral("FrequencyTypeID"),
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
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
