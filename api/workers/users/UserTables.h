#pragma once

#include "api/ReplyReaders.h"

#include <QList>

// Table layouts of the user lists; the enumerators are the column indexes of each table.

namespace UsersTable {
enum Column { UserID, Email, Title, Firstname, Lastname, Phone, Sites };
const QList<TableColumn>& columns();
// Longer site texts are cut to this many characters and "..." in the list of all users.
constexpr int MaxSitesLength = 1000;
} // namespace UsersTable

namespace SiteUsersTable {
enum Column { UserID, FirstName, LastName };
const QList<TableColumn>& columns();
} // namespace SiteUsersTable

namespace SiteUserDetailsTable {
enum Column { UserID, Email, FirstName, LastName, Sites, HasMultipleOrganisations };
const QList<TableColumn>& columns();
} // namespace SiteUserDetailsTable
