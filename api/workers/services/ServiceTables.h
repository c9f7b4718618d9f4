#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the report (service) lists; columns are found by their titles.

namespace ServicesTable {
const TableLayout& layout();
} // namespace ServicesTable

namespace SiteServicesTable {
const TableLayout& layout();
} // namespace SiteServicesTable
