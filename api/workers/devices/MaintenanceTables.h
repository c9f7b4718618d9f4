#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the maintenance page's lists and of one parameter's posts; the titles are the
// reply's own key names.

namespace DeviceMaintenanceTable {
const TableLayout& layout();
} // namespace DeviceMaintenanceTable

namespace MaintenanceFrequenciesTable {
const TableLayout& layout();
} // namespace MaintenanceFrequenciesTable

namespace DaysOfWeekTable {
const TableLayout& layout();
} // namespace DaysOfWeekTable

namespace IgnoreSchedulesTable {
const TableLayout& layout();
} // namespace IgnoreSchedulesTable

// No id column: column 0 is the post's time stamp, and every cell is text only from a JSON string.
namespace ParameterDataTable {
const TableLayout& layout();
} // namespace ParameterDataTable
