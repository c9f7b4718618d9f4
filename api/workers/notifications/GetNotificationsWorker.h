#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace NotificationsTable {
enum Column { NotificationBandID, Notification, Message, Site, Hysteresis, Ignore, MaxNotifications, NotificationType, FirstNotificationTime, IsEnabled };
const QList<TableColumn>& columns();
} // namespace NotificationsTable

// The list of all notification bands (NotificationsTable).
class GetNotificationsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetNotificationsWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllNotificationsReady(bool status, TableData data);

private:
    QString jwt;
};
