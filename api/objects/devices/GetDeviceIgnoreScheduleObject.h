#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of the request for a device's ignore schedules: {"DeviceID": "<uid>"}.
class GetDeviceIgnoreScheduleObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
