#include "api/workers/notifications/GetNotificationsWorker.h"

const QList<TableColumn>& NotificationsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("NotificationBandID"), CellKind::Integer},
        {QStringLiteral("Notification"), CellKind::Text},
        {QStringLiteral("Message"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Hysteresis"), CellKind::Integer},
        {QStringLiteral("Ignore"), CellKind::Integer},
        {QStringLiteral("MaxNotifications"), CellKind::Integer},
        {QStringLiteral("NotificationType"), CellKind::Text},
        {QStringLiteral("FirstNotificationTime"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetNotificationsWorker::GetNotificationsWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetNotificationsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetNotifications"), jwt);
}

void GetNotificationsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(NotificationsTable::columns());
    emit AllNotificationsReady(ok, table);
}
