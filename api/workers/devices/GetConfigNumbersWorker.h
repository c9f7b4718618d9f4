#pragma once

#include "api/WorkerForms.h"

// The configuration numbers of one device type (ConfigNumbersTable); the body comes from
// GetConfigNumbersObject.
class GetConfigNumbersWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetConfigNumbersWorker(QObject* parent = nullptr);

signals:
    void AllConfigNumbersReady(bool status, TableData data);
};
