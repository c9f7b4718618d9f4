/*
 * Derives a device's posts from its record instead of storing them. The posting period and phase
 * fix the post minutes, and lastPostTime finds the newest of them. latestPosts steps back from
 * there one period at a time, and valueAt turns a parameter and a post time into a repeatable
 * value.
 */
#include "standin/handlers/DevicePosts.h"

namespace DevicePosts {

namespace {
constexpr int ServerDelaySeconds = 7;

qint64 periodOf(const QJsonObject& device)
{
    // A missing, zero or negative posting time becomes one minute, which also keeps the modulo
    // below from dividing by zero.
    return qMax(1, device.value(QStringLiteral("PostingTimeInMinutes")).toInt());
}
} // namespace

qint64 periodMinutes(const QJsonObject& device)
{
    return periodOf(device);
}

QDateTime lastPostTime(const QJsonObject& device, const QDateTime& now)
{
    const qint64 period = periodOf(device);
    const qint64 phase = device.value(QStringLiteral("PostingPhaseMinutes")).toInt() % period;
    const bool offline = device.value(QStringLiteral("Offline")).toBool();
    // An offline device's last post is reckoned from three days before now.
    const QDateTime reference = offline ? now.addDays(-3) : now;
    const qint64 minute = reference.toSecsSinceEpoch() / 60;
    // Rounds the minute down to the last one that equals phase modulo period; adding period before
    // the second modulo keeps the result non-negative. With period 15, phase 5 and minute 1000,
    // (995 % 15 + 15) % 15 is 5, so the last post falls at minute 995.
    const qint64 lastMinute = minute - ((minute - phase) % period + period) % period;
    return QDateTime::fromSecsSinceEpoch(lastMinute * 60, Qt::UTC);
}

QString valueAt(int parameterID, const QDateTime& postTime)
{
    const quint64 seed =
        quint64(qMax(0, parameterID)) * 7919u + quint64(postTime.toSecsSinceEpoch() / 60) * 104729u;
    // The seed modulo 10000, divided by ten, lands between 0.0 and 999.9. For example, parameter 1
    // at minute 0 gives seed 7919 and the text 791.9.
    return QString::number(double(seed % 10000u) / 10.0, 'f', 1);
}

QList<Post> latestPosts(const QJsonObject& device, int parameterID, const QDateTime& now, int count)
{
    QList<Post> posts;
    const qint64 period = periodOf(device);
    QDateTime time = lastPostTime(device, now);
    for (int i = 0; i < count; ++i) {
        posts.append(Post{time, time.addSecs(ServerDelaySeconds), valueAt(parameterID, time)});
        time = time.addSecs(-period * 60);
    }
    return posts;
}

QString timeText(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace DevicePosts
