#pragma once

#include "api/WorkerForms.h"

// The run frequencies of reports (FrequencyTypesTable).
class GetServiceFrequencyTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetServiceFrequencyTypesWorker(QObject* parent = nullptr);

signals:
    void AllServiceFrequencyTypesReady(bool status, TableData data);
};
