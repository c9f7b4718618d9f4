#pragma once

#include "api/WorkerForms.h"

// The days of the week in check-box order, then the day of schedules that are not weekly (DaysOfWeekTable).
class GetDaysOfWeekWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDaysOfWeekWorker(QObject* parent = nullptr);

signals:
    void DaysOFWeekReady(bool status, TableData data);
};
