#include "api/workers/notifications/GetUserNotificationsWorker.h"

const TableLayout& UserNotificationsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("NotificationBandID"), CellKind::Integer},
        {QStringLiteral("Notification"), CellKind::Text},
        {QStringLiteral("Message"), CellKind::Text},
        {QStringLiteral("Organisation"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Hysteresis"), CellKind::Integer},
        {QStringLiteral("Ignore"), CellKind::Integer},
        {QStringLiteral("MaxNotifications"), CellKind::Integer},
        {QStringLiteral("NotificationType"), CellKind::Text},
    }};
    return layout;
}

GetUserNotificationsWorker::GetUserNotificationsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetUserNotificationsController/GetUserNotifications"),
                 UserNotificationsTable::layout())
{
    reportTo(&GetUserNotificationsWorker::UserNotificationsReady);
}
