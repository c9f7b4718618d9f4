/*
 * Answers /GetDevices with one row per seeded device. Each row copies the device's identity and
 * version fields, names its organisation and adds two posting-time fields. postingTimes derives
 * those fields from the device's posting period and phase. The handler reads the UTC clock once
 * per request, so every row in a reply is timed against the same instant.
 */
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include "standin/StandInServer.h"

#include <QDateTime>

namespace {

// The two text fields added to each listed device: the next due post as a zoneless UTC timestamp,
// and either an HH:mm:ss countdown to it or "Overdue".
struct PostingTimes {
    QString next;
    QString countdown;
};

// Devices post on a fixed cycle (period and phase in minutes past the epoch); an offline device's next
// post fell due days ago.
PostingTimes postingTimes(const QJsonObject& device, const QDateTime& now)
{
    // A missing, zero or negative period becomes 1, so the modulo steps below never divide by
    // zero.
    const qint64 period = qMax(1, device.value(QStringLiteral("PostingTimeInMinutes")).toInt());
    const qint64 phase = device.value(QStringLiteral("PostingPhaseMinutes")).toInt() % period;
    const bool offline = device.value(QStringLiteral("Offline")).toBool();
    const QDateTime reference = offline ? now.addDays(-3) : now;
    const qint64 minute = reference.toSecsSinceEpoch() / 60;
    // Steps to the first minute strictly after the reference that lies on the cycle; the double
    // modulo keeps a negative phase in range. Example: period 15, phase 5, minute 1000: 995 % 15
    // is 5, so the next minute is 1000 + 10 = 1010. A minute already on the cycle moves a whole
    // period on.
    const qint64 nextMinute = minute + (period - ((minute - phase) % period + period) % period);
    const QDateTime next = QDateTime::fromSecsSinceEpoch(nextMinute * 60, Qt::UTC);

    PostingTimes times;
    times.next = next.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const qint64 seconds = now.secsTo(next);
    // An offline device always reads "Overdue", even though its next time is still computed and
    // shown.
    if (offline || seconds < 0) {
        times.countdown = QStringLiteral("Overdue");
    } else {
        times.countdown = QStringLiteral("%1:%2:%3")
                              .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return times;
}

} // namespace

void installDeviceHandlers(StandInServer& server)
{
    server.setHandler(QStringLiteral("/GetDevices"), [&server](const RecordedRequest&) {
        const QJsonObject& data = server.data();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QJsonArray list;
        for (const QJsonValue& entry : SeedRecords::collection(data, QStringLiteral("devices"))) {
            const QJsonObject device = entry.toObject();
            const PostingTimes times = postingTimes(device, now);
            list.append(QJsonObject{
                {QStringLiteral("UID"), device.value(QStringLiteral("DeviceID"))},
                {QStringLiteral("SerialNumber"), device.value(QStringLiteral("SerialNumber"))},
                {QStringLiteral("Name"), device.value(QStringLiteral("Name"))},
                {QStringLiteral("Organisation"),
                 SeedRecords::organisationName(data, device.value(QStringLiteral("OrganisationID")).toInt())},
                {QStringLiteral("DeviceType"), device.value(QStringLiteral("Description"))},
                {QStringLiteral("ConfigNumber"), device.value(QStringLiteral("ConfigNumber"))},
                {QStringLiteral("HardwareVersion"), device.value(QStringLiteral("HardwareVersion"))},
                {QStringLiteral("SoftwareVersion"), device.value(QStringLiteral("SoftwareVersion"))},
                {QStringLiteral("NextPostingTime"), times.next},
                {QStringLiteral("PostingTimeCountdown"), times.countdown},
            });
        }
        return StandInServer::envelope(true, QStringLiteral("Success"), list);
    });
}
