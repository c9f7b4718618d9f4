#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the dashboard lists; columns are found by their titles.

namespace DashboardGroupsTable {
const TableLayout& layout();
} // namespace DashboardGroupsTable
