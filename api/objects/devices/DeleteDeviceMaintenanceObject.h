/*
 * A thin IdRequestObject whose only behaviour is the fixed key chosen in its constructor and a
 * setter that forwards to setId.
 */
#pragma once

#include "api/RequestObject.h"

// Body of deleting one maintenance schedule: {"MaintenanceScheduleID": n}.
class DeleteDeviceMaintenanceObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit DeleteDeviceMaintenanceObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("MaintenanceScheduleID"), parent)
    {
    }
    void setMaintenanceScheduleID(int maintenanceScheduleID) { setId(maintenanceScheduleID); }
};
