#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the notification lists; columns are found by their titles.

namespace NotificationsTable {
const TableLayout& layout();
} // namespace NotificationsTable

namespace OrganisationNotificationsTable {
const TableLayout& layout();
} // namespace OrganisationNotificationsTable

// The bands a user is a member of, in any severity.
namespace UserNotificationsTable {
const TableLayout& layout();
} // namespace UserNotificationsTable

// The notification types: NotificationTypeID and "Type".
namespace NotificationTypesTable {
const TableLayout& layout();
} // namespace NotificationTypesTable
