#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of the request for a device's maintenance schedules: {"DeviceID": "<uid>"}.
class GetDeviceMaintenanceObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
