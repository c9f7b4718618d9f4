#pragma once

#include "api/ReplyReaders.h"

// Table layouts of the device lookups and of the device lists that other pages use; columns are found
// by their titles, which are the reply's own key names.

namespace DeviceTypesTable {
const TableLayout& layout();
} // namespace DeviceTypesTable

namespace UnitsOfMeasurementTable {
const TableLayout& layout();
} // namespace UnitsOfMeasurementTable

namespace ConfigNumbersTable {
const TableLayout& layout();
} // namespace ConfigNumbersTable

namespace HardwareVersionsTable {
const TableLayout& layout();
} // namespace HardwareVersionsTable

namespace SoftwareVersionsTable {
const TableLayout& layout();
} // namespace SoftwareVersionsTable

// No id column: column 0 is the parameter code.
namespace TemplateParametersTable {
const TableLayout& layout();
} // namespace TemplateParametersTable

namespace SiteDevicesTable {
const TableLayout& layout();
} // namespace SiteDevicesTable

namespace ControlDevicesTable {
const TableLayout& layout();
} // namespace ControlDevicesTable

namespace ControlGatewaysTable {
const TableLayout& layout();
} // namespace ControlGatewaysTable

namespace DeviceParametersTable {
const TableLayout& layout();
} // namespace DeviceParametersTable
