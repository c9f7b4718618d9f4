/*
 * Answers the two latest-post requests, reading server.data() and asking DevicePosts::latestPosts
 * for the posts of one parameter of a device, counted back from the current UTC time.
 * DevicePosts::timeText formats each post time and server time. A device or parameter that cannot
 * be found gets a failure envelope with a message rather than an empty list.
 */
#include "standin/handlers/DevicePosts.h"
#include "standin/handlers/DeviceRecords.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QJsonArray>

// The latest post of each parameter of a device, and one parameter's last 20 posts. Every value goes out
// as a JSON string, as the server sends them.

void installDevicePostHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDeviceLatestPost"), [&server](const RecordedRequest& request) {
        const QJsonObject& data = server.data();
        const QJsonValue id = request.json().value(QStringLiteral("DeviceID"));
        // A DeviceID that is not a string is treated like an unknown one.
        const QJsonObject device = id.isString() ? SeedRecords::device(data, id.toString()) : QJsonObject();
        if (device.isEmpty())
            return StandInServer::envelope(false, QStringLiteral("Device not found."));
        // One reference time is taken for the whole device, so all its parameters are measured
        // against the same moment.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QJsonArray list;
        for (const QJsonValue& entry : device.value(QStringLiteral("Parameters")).toArray()) {
            const QJsonObject parameter = entry.toObject();
            // Asks for one post and takes it with first(), which needs latestPosts to return at
            // least one post.
            const DevicePosts::Post post =
                DevicePosts::latestPosts(device, parameter.value(QStringLiteral("ParameterID")).toInt(), now,
                                         1)
                    .first();
            list.append(QJsonObject{
                {QStringLiteral("Parameter"), parameter.value(QStringLiteral("Name")).toString()},
                {QStringLiteral("Unit"),
                 DeviceRecords::unitName(data,
                                         parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt())},
                {QStringLiteral("Formula"), parameter.value(QStringLiteral("Formula")).toString()},
                {QStringLiteral("LatestValue"), post.value},
                {QStringLiteral("MostRecentPost"), DevicePosts::timeText(post.postTime)},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });

    server.setHandler(
        QStringLiteral("/GetParameterLatestPostController/GetParameterLatestPost"),
        [&server](const RecordedRequest& request) {
            const QJsonObject& data = server.data();
            const std::optional<int> id =
                DeviceRecords::wholeNumber(request.json().value(QStringLiteral("ParameterID")));
            // Zero and negative ids are refused just like a missing or non-whole one.
            if (!id || *id <= 0)
                return StandInServer::envelope(false, QStringLiteral("Parameter not found."));
            // A linear scan over every parameter of every device; the first device holding the
            // parameter answers.
            for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
                const QJsonObject device = entry.toObject();
                for (const QJsonValue& p : device.value(QStringLiteral("Parameters")).toArray()) {
                    const QJsonObject parameter = p.toObject();
                    if (parameter.value(QStringLiteral("ParameterID")).toInt() != *id)
                        continue;
                    const QString unit = DeviceRecords::unitName(
                        data, parameter.value(QStringLiteral("UnitOfMeasurementID")).toInt());
                    QJsonArray list;
                    // Up to 20 posts, in the order latestPosts returns them.
                    const auto posts =
                        DevicePosts::latestPosts(device, *id, QDateTime::currentDateTimeUtc(), 20);
                    for (const DevicePosts::Post& post : posts) {
                        list.append(QJsonObject{
                            {QStringLiteral("Parameter"), parameter.value(QStringLiteral("Name")).toString()},
                            {QStringLiteral("Value"), post.value},
                            {QStringLiteral("Unit"), unit},
                            {QStringLiteral("PostTime"), DevicePosts::timeText(post.postTime)},
                            {QStringLiteral("ServerTime"), DevicePosts::timeText(post.serverTime)},
                            {QStringLiteral("TimeDifference"), QStringLiteral("00:00:07")},
                        });
                    }
                    return StandInServer::envelope(true, QStringLiteral("Success"), list);
                }
            }
            // Reached only when no device has a parameter with this id.
            return StandInServer::envelope(false, QStringLiteral("Parameter not found."));
        });
}
