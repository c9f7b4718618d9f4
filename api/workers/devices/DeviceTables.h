#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the device lists; columns are found by their titles.

namespace DevicesTable {
const TableLayout& layout();
} // namespace DevicesTable

namespace SiteDeviceDetailsTable {
const TableLayout& layout();
} // namespace SiteDeviceDetailsTable
