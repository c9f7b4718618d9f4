#include "api/workers/notifications/GetOrganisationNotificationsWorker.h"

const QList<TableColumn>& OrganisationNotificationsTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("NotificationBandID"), CellKind::Integer},
        {QStringLiteral("Notification"), CellKind::Text},
        {QStringLiteral("Hysteresis"), CellKind::Integer},
        {QStringLiteral("Ignore"), CellKind::Integer},
        {QStringLiteral("NotificationType"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
        {QStringLiteral("HasMatchingNotificationBandIDWithDifferentOrganisation"), CellKind::Boolean},
    };
    return layout;
}

GetOrganisationNotificationsWorker::GetOrganisationNotificationsWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void GetOrganisationNotificationsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetOrganisationNotifications"));
}

void GetOrganisationNotificationsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(OrganisationNotificationsTable::columns());
    emit OrganisationNotificationsReady(ok, table);
}
