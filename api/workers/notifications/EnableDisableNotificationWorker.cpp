#include "api/workers/notifications/EnableDisableNotificationWorker.h"

#include <QJsonArray>
#include <QJsonObject>

EnableDisableNotificationWorker::EnableDisableNotificationWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableNotificationWorker::SendRequest()
{
    sendTo(QStringLiteral("/EnableDisableNotifications"));
}

void EnableDisableNotificationWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit EnableDisableDone(false, failureTable(message));
        return;
    }
    TableData table = makeTable();
    if (info.isArray()) {
        QList<QString> failed;
        for (const QJsonValue& element : info.toArray()) {
            const QJsonObject band = element.toObject();
            if (band.value(QStringLiteral("Status")).toBool(false))
                continue;
            const QJsonValue id = band.value(QStringLiteral("NotificationBandID"));
            failed.append(QStringLiteral("Notification ") + (id.isString() ? id.toString() : QString()) +
                          QStringLiteral("could not be enabled/disabled."));
        }
        table->append(failed);
    }
    emit EnableDisableDone(true, table);
}
