/*
 * Declares the inverter-type list worker, which adds only its constructor and one result signal.
 */
#pragma once

#include "api/WorkerForms.h"

// The inverter types (InverterTypesTable).
class GetKelvaronInverterTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronInverterTypesWorker(QObject* parent = nullptr);

signals:
    void AllInverterTypesReady(bool status, TableData data);
};
