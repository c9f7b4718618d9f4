#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

void installDashboardHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDashboardGroups"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("dashboardGroups"))) {
            const QJsonObject group = entry.toObject();
            const QJsonObject site =
                SeedRecords::organisation(data, group.value(QStringLiteral("OrganisationID")).toInt());
            list.append(QJsonObject{
                {QStringLiteral("DashboardGroupID"), group.value(QStringLiteral("DashboardGroupID"))},
                {QStringLiteral("Name"), group.value(QStringLiteral("GroupName"))},
                {QStringLiteral("Organisation"), site.value(QStringLiteral("Name")).toString()},
                {QStringLiteral("ContactPerson"), site.value(QStringLiteral("ContactPerson")).toString()},
                {QStringLiteral("TotalDevices"), group.value(QStringLiteral("DevicesInDashboardGroup")).toArray().size()},
                {QStringLiteral("TotalUsers"), group.value(QStringLiteral("UsersInDashboardGroup")).toArray().size()},
                {QStringLiteral("IsMain"), group.value(QStringLiteral("IsMain")).toBool()},
                {QStringLiteral("IsEnabled"), group.value(QStringLiteral("IsEnabled")).toBool()},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
