#pragma once

#include "api/WorkerForms.h"

// The hardware versions of one configuration number (HardwareVersionsTable); the body comes from
// GetHardwareVesionsObject.
class GetHardwareVersionsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetHardwareVersionsWorker(QObject* parent = nullptr);

signals:
    void AllHardwareVerReady(bool status, TableData data);
};
