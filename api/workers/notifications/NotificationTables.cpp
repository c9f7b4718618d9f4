/*
 * Defines the column layouts of the four notification lists. Each one is a function-local static,
 * built on its first call and returned by reference, so every worker shares a single instance that
 * lives until the program ends. Each entry names a reply column and the kind of cell it is read
 * as; the Organisation columns also carry "Site".
 */
#include "api/workers/notifications/NotificationTables.h"

const TableLayout& NotificationsTable::layout()
{
    // Ten columns; IsEnabled is read as a boolean and FirstNotificationTime as plain text.
    static const TableLayout layout{{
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
    }};
    return layout;
}

const TableLayout& OrganisationNotificationsTable::layout()
{
    // Seven columns: NotificationsTable's set without Message, Organisation, MaxNotifications and
    // FirstNotificationTime, plus one more boolean column.
    static const TableLayout layout{{
        {QStringLiteral("NotificationBandID"), CellKind::Integer},
        {QStringLiteral("Notification"), CellKind::Text},
        {QStringLiteral("Hysteresis"), CellKind::Integer},
        {QStringLiteral("Ignore"), CellKind::Integer},
        {QStringLiteral("NotificationType"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
        {QStringLiteral("HasMatchingNotificationBandIDWithDifferentOrganisation"), CellKind::Boolean},
    }};
    return layout;
}

const TableLayout& UserNotificationsTable::layout()
{
    // The first eight columns of NotificationsTable, in the same order, leaving out
    // FirstNotificationTime and IsEnabled.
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

const TableLayout& NotificationTypesTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("NotificationTypeID"), CellKind::Integer},
        {QStringLiteral("Type"), CellKind::Text},
    }};
    return layout;
}
