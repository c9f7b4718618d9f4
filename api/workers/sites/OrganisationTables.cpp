/*
 * Builds the organisation, parent, entity and notification-log layouts. Each is kept in a
 * function-local static made on the first call and returned by reference. The three organisation
 * lists share OrganisationID as an Integer first column, and the log table takes its titles from
 * stORG_NOTIF_LOG_JSON_KEYS.
 */
#include "api/workers/sites/OrganisationTables.h"

const TableLayout& OrganisationsTable::layout()
{
    // Name alone carries a third string, "Site". TotalDevices and TotalUsers are read as integers.
    static const TableLayout layout{{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text, QStringLiteral("Site")},
        {QStringLiteral("Parent"), CellKind::Text},
        {QStringLiteral("ContactPerson"), CellKind::Text},
        {QStringLiteral("QLNVRNumber"), CellKind::Text},
        {QStringLiteral("TotalDevices"), CellKind::Integer},
        {QStringLiteral("TotalUsers"), CellKind::Integer},
    }};
    return layout;
}

const TableLayout& ParentsTable::layout()
{
    static const TableLayout layout{{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& EntitiesTable::layout()
{
    // IsParent uses CellKind::LowerCaseBoolean, not the Boolean kind that the report tables use.
    static const TableLayout layout{{
        {QStringLiteral("OrganisationID"), CellKind::Integer},
        {QStringLiteral("Name"), CellKind::Text},
        {QStringLiteral("ParentID"), CellKind::Integer},
        {QStringLiteral("IsParent"), CellKind::LowerCaseBoolean},
    }};
    return layout;
}

const TableLayout& SiteNotificationLogTable::layout()
{
    // An immediately run lambda lets one key struct supply the titles, so the columns and the
    // log's key names cannot drift apart.
    static const TableLayout layout = [] {
        const stORG_NOTIF_LOG_JSON_KEYS keys;
        return TableLayout{{
            {keys.Notification, CellKind::Text},
            {keys.Message, CellKind::Text},
            {keys.NotificationType, CellKind::Text},
            {keys.SentTime, CellKind::Text},
            {keys.DeliveredTime, CellKind::Text},
            {keys.Recipient, CellKind::Text},
            {keys.ClickatelResponse, CellKind::Text},
            // A cost sent as a number is shown as such rather than dropped.
            {keys.ClickatelMessageCost, CellKind::TextOrNumber},
        }};
    }();
    return layout;
}
