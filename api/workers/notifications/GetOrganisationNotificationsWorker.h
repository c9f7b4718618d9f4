#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace OrganisationNotificationsTable {
enum Column {
    NotificationBandID,
    Notification,
    Hysteresis,
    Ignore,
    NotificationType,
    IsEnabled,
    HasMatchingNotificationBandIDWithDifferentOrganisation
};
const QList<TableColumn>& columns();
} // namespace OrganisationNotificationsTable

// The notification bands of one site (OrganisationNotificationsTable); the body comes from
// GetOrganisationNotificationsObject.
class GetOrganisationNotificationsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationsWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void OrganisationNotificationsReady(bool status, TableData data);
};
