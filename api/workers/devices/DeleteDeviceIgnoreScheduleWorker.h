#pragma once

#include "api/WorkerForms.h"

// Deletes one ignore schedule; the body comes from DeleteDeviceIgnoreScheduleObject.
class DeleteDeviceIgnoreScheduleWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteDeviceIgnoreScheduleWorker(QObject* parent = nullptr);

signals:
    void DeviceIgnoreScheduleDeleted(bool Status, QString message);
};
