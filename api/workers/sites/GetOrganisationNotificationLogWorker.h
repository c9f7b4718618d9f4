#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

// The key names of one notification log entry, which are also the log table's column titles.
struct stORG_NOTIF_LOG_JSON_KEYS {
    const QString Notification = QStringLiteral("Notification");
    const QString Message = QStringLiteral("Message");
    const QString NotificationType = QStringLiteral("NotificationType");
    const QString SentTime = QStringLiteral("SentTime");
    const QString DeliveredTime = QStringLiteral("DeliveredTime");
    const QString Recipient = QStringLiteral("Recipient");
    const QString ClickatelResponse = QStringLiteral("ClickatelResponse");
    const QString ClickatelMessageCost = QStringLiteral("ClickatelMessageCost");
};

// No id column: column 0 is the notification's name.
namespace SiteNotificationLogTable {
enum Column {
    Notification,
    Message,
    NotificationType,
    SentTime,
    DeliveredTime,
    Recipient,
    ClickatelResponse,
    ClickatelMessageCost
};
const QList<TableColumn>& columns();
} // namespace SiteNotificationLogTable

// The notification log of one site; the body comes from GetOrganisationNotificationLogObject.
class GetOrganisationNotificationLogWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationLogWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void OrganisationNotifLogReady(bool status, TableData data);
};
