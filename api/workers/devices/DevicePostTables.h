#pragma once

#include "api/ReplyReaders.h"

// The latest post of each parameter of a device, and the recent posts of one parameter. Neither has an
// id column; every cell is text only when the server sent a JSON string.

namespace LatestPostTable {
const TableLayout& layout();
} // namespace LatestPostTable

namespace ParameterPostsTable {
const TableLayout& layout();
} // namespace ParameterPostsTable
