#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the control-band lists; columns are found by their titles.

namespace ControlBandsTable {
const TableLayout& layout();
} // namespace ControlBandsTable

// The six short lists the band editor offers: each a table of an id and a name, the two keys also
// being the column titles.
namespace ControlLookupTables {
const TableLayout& commands();
const TableLayout& peripherals();
const TableLayout& scheduleTypes();
const TableLayout& targets();
const TableLayout& triggers();
const TableLayout& types();
} // namespace ControlLookupTables
