#pragma once

#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QList>

class QStandardItemModel;

// A device's parameters as a table: Code, Name, UnitOfMeasurement, UnitOfMeasurementID, Formula,
// ParameterID, one row per entry in list order. Column 0 also carries the entry's place in the list
// (ParameterPlaceRole), so that a row still names its entry after the table has been sorted. The
// caller owns the model.
QStandardItemModel* parametersToModel(const QList<stPARAM_OBJECT>& parameters);

inline constexpr int ParameterPlaceRole = 0x0100 + 1; // Qt::UserRole + 1
