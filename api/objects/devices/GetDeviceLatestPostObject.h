#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of a device's latest-post request: {"DeviceID": "<uid>"}.
class GetDeviceLatestPostObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
