#include "api/workers/sites/GetOrganisationNotificationLogWorker.h"

const QList<TableColumn>& SiteNotificationLogTable::columns()
{
    static const QList<TableColumn> layout = [] {
        const stORG_NOTIF_LOG_JSON_KEYS keys;
        return QList<TableColumn>{
            {keys.Notification, CellKind::Text},
            {keys.Message, CellKind::Text},
            {keys.NotificationType, CellKind::Text},
            {keys.SentTime, CellKind::Text},
            {keys.DeliveredTime, CellKind::Text},
            {keys.Recipient, CellKind::Text},
            {keys.ClickatelResponse, CellKind::Text},
            // A cost sent as a number is shown as such rather than dropped.
            {keys.ClickatelMessageCost, CellKind::TextOrNumber},
        };
    }();
    return layout;
}

GetOrganisationNotificationLogWorker::GetOrganisationNotificationLogWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void GetOrganisationNotificationLogWorker::SendRequest()
{
    // The server's path is spelled this way.
    sendTo(QStringLiteral("/GetOrgansiationNotificationLog"));
}

void GetOrganisationNotificationLogWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(SiteNotificationLogTable::columns());
    emit OrganisationNotifLogReady(ok, table);
}
