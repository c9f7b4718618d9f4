#pragma once

#include "api/RequestObject.h"
#include "api/objects/devices/stDEVICE_MAINTENANCE_OBJECT.h"

// Body of a new maintenance schedule: {"UserEmail", "DeviceMaintenanceObject": {...}, "Reason"}.
// Dates go out as "yyyy-MM-dd", times as "HH:mm:ss"; a null date or time as "".
class CreateDeviceMaintenanceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit CreateDeviceMaintenanceObject(QObject* parent = nullptr);

    void setMaintenance(const stDEVICE_MAINTENANCE_OBJECT& maintenance) { Maintenance = maintenance; }
    QString toJson() const;

private:
    stDEVICE_MAINTENANCE_OBJECT Maintenance;
};
