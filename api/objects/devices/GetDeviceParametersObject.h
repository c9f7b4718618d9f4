#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of a request for a device's parameters: {"DeviceID": "<uid>"}.
class GetDeviceParametersObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
