#pragma once

#include "api/WorkerForms.h"

// Every unit of measurement (UnitsOfMeasurementTable); a GET without a body.
class GetUnitsOfMeasurementsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUnitsOfMeasurementsWorker(QObject* parent = nullptr);

signals:
    void AllUnitsReady(bool status, TableData data);
};
