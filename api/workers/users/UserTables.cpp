/*
 * Defines the four user table layouts. Each is built once, on its first call, as a function-local
 * static and returned by reference, so every worker of a kind shares one instance.
 */
#include "api/workers/users/UserTables.h"

// User ids travel as text, so every column but the flag is a text column.

const TableLayout& UsersTable::layout()
{
    // The reply's "Organisations" field is shown under the title "Sites", the name GetUsersWorker
    // looks up when it cuts long site texts.
    static const TableLayout layout{{
        {QStringLiteral("UserID"), CellKind::Text},
        {QStringLiteral("Email"), CellKind::Text},
        {QStringLiteral("Title"), CellKind::Text},
        {QStringLiteral("Firstname"), CellKind::Text},
        {QStringLiteral("Lastname"), CellKind::Text},
        {QStringLiteral("Phone"), CellKind::Text},
        {QStringLiteral("Organisations"), CellKind::Text, QStringLiteral("Sites")},
    }};
    return layout;
}

const TableLayout& SiteUsersTable::layout()
{
    // The name fields are spelt FirstName and LastName here, unlike UsersTable's Firstname and
    // Lastname; each layout uses its own spelling.
    static const TableLayout layout{{
        {QStringLiteral("UserID"), CellKind::Text},
        {QStringLiteral("FirstName"), CellKind::Text},
        {QStringLiteral("LastName"), CellKind::Text},
    }};
    return layout;
}

const TableLayout& SiteUserDetailsTable::layout()
{
    // Six columns: five text columns and one boolean, the last. "Organisations" is again titled
    // "Sites".
    static const TableLayout layout{{
        {QStringLiteral("UserID"), CellKind::Text},
        {QStringLiteral("Email"), CellKind::Text},
        {QStringLiteral("FirstName"), CellKind::Text},
        {QStringLiteral("LastName"), CellKind::Text},
        {QStringLiteral("Organisations"), CellKind::Text, QStringLiteral("Sites")},
        {QStringLiteral("HasMultipleOrganisations"), CellKind::Boolean},
    }};
    return layout;
}

const TableLayout& UserRolesTable::layout()
{
    // UserRoleID is the only integer column in these four layouts.
    static const TableLayout layout{{
        {QStringLiteral("UserRoleID"), CellKind::Integer},
        {QStringLiteral("Role"), CellKind::Text},
    }};
    return layout;
}
