#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the Kelvaron lists; columns are found by their titles.

namespace KelvaronTable {
const TableLayout& layout();
} // namespace KelvaronTable
