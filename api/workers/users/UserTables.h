#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the user lists; columns are found by their titles.

namespace UsersTable {
const TableLayout& layout();
// Longer site texts are cut to this many characters and "..." in the list of all users.
constexpr int MaxSitesLength = 1000;
} // namespace UsersTable

namespace SiteUsersTable {
const TableLayout& layout();
} // namespace SiteUsersTable

namespace SiteUserDetailsTable {
const TableLayout& layout();
} // namespace SiteUserDetailsTable

namespace UserRolesTable {
const TableLayout& layout();
} // namespace UserRolesTable
