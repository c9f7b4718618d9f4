#pragma once

#include "api/WorkerForms.h"

// A device's ignore schedules (IgnoreSchedulesTable); the body comes from GetDeviceIgnoreScheduleObject.
class GetDeviceIgnoreScheduleWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceIgnoreScheduleWorker(QObject* parent = nullptr);

signals:
    void IgnoreScheduleReady(bool status, TableData data);
};
