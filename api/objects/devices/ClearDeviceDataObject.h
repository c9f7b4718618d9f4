#pragma once

#include "api/objects/devices/DeviceIdObject.h"

// Body of clearing all stored data of a device: {"DeviceID": "<uid>"}, with no e-mail and no reason.
class ClearDeviceDataObject : public DeviceIdObject
{
    Q_OBJECT
public:
    using DeviceIdObject::DeviceIdObject;
};
