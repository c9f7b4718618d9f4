#pragma once

#include "api/RequestObject.h"

// Body of the lookup of the software versions of a hardware version: {"HardwareVersionID": n}.
class GetSoftwareVersionsObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetSoftwareVersionsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("HardwareVersionID"), parent)
    {
    }
    void setHardwareVersionID(int hardwareVersionID) { setId(hardwareVersionID); }
};
