#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the report (service) lists; columns are found by their titles.

namespace ServicesTable {
const TableLayout& layout();
} // namespace ServicesTable

namespace SiteServicesTable {
const TableLayout& layout();
} // namespace SiteServicesTable

// The run frequencies ("/GetFrequencyTypes").
namespace FrequencyTypesTable {
const TableLayout& layout();
} // namespace FrequencyTypesTable

namespace BotCategoriesTable {
const TableLayout& layout();
} // namespace BotCategoriesTable

// The bots of one category.
namespace BotsTable {
const TableLayout& layout();
} // namespace BotsTable

// A bot's parameters of any kind; column 0 is the parameter's code ("ST", "ET", ...), not a number.
namespace BotParametersTable {
const TableLayout& layout();
} // namespace BotParametersTable
