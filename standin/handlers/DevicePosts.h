#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

// The posts of the stand-in's devices: never stored, but computed from the device's posting cycle
// (the one "/GetDevices" counts down to) and the parameter, so that every path that shows posts shows
// the same ones.
namespace DevicePosts {

struct Post {
    QDateTime postTime;   // UTC, on the device's cycle
    QDateTime serverTime; // a few seconds after postTime
    QString value;
};

// Minutes between two posts of the device (at least one).
qint64 periodMinutes(const QJsonObject& device);

// The most recent post time of the device at `now` (an offline device stopped posting days ago).
QDateTime lastPostTime(const QJsonObject& device, const QDateTime& now);

// The value a parameter posted at a time.
QString valueAt(int parameterID, const QDateTime& postTime);

// The device's last `count` posts of the parameter, newest first.
QList<Post> latestPosts(const QJsonObject& device, int parameterID, const QDateTime& now, int count);

QString timeText(const QDateTime& time);

} // namespace DevicePosts
