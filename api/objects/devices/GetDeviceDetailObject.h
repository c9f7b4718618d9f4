#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of a device's detail request: {"DeviceID": "<uid>"}.
class GetDeviceDetailObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
