#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the control-band lists; columns are found by their titles.

namespace ControlBandsTable {
const TableLayout& layout();
} // namespace ControlBandsTable
