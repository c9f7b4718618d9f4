#pragma once

#include "api/RequestObject.h"

// Body of the lookup of the configuration numbers of a device type: {"DeviceTypeID": n}.
class GetConfigNumbersObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetConfigNumbersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DeviceTypeID"), parent)
    {
    }
    void setDeviceTypeID(int deviceTypeID) { setId(deviceTypeID); }
};
