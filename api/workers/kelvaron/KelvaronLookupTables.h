#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the Kelvaron lookups, setup devices, latest settings post and area search; columns
// are found by their titles.

namespace InverterTypesTable {
const TableLayout& layout();
} // namespace InverterTypesTable

namespace BatteryTypesTable {
const TableLayout& layout();
} // namespace BatteryTypesTable

namespace OccupancyLevelsTable {
const TableLayout& layout();
} // namespace OccupancyLevelsTable

// Coordinates keep every digit the server sent, so a device set up unchanged keeps its location.
namespace SetupDevicesTable {
const TableLayout& layout();
} // namespace SetupDevicesTable

namespace KelvaronLatestPostTable {
const TableLayout& layout();
} // namespace KelvaronLatestPostTable

namespace LoadsheddingAreasTable {
const TableLayout& layout();
} // namespace LoadsheddingAreasTable
