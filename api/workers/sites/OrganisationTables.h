#pragma once

#include "api/ReplyReaders.h"

#include <QString>

// Table layouts of the organisation lists; columns are found by their titles.

namespace OrganisationsTable {
const TableLayout& layout();
} // namespace OrganisationsTable

namespace ParentsTable {
const TableLayout& layout();
} // namespace ParentsTable

namespace EntitiesTable {
const TableLayout& layout();
} // namespace EntitiesTable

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
const TableLayout& layout();
} // namespace SiteNotificationLogTable
