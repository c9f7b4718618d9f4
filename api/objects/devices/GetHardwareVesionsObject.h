#pragma once

#include "api/RequestObject.h"

// Body of the lookup of the hardware versions of a configuration number: {"ConfigNumberID": n}.
class GetHardwareVesionsObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetHardwareVesionsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ConfigNumberID"), parent)
    {
    }
    void setConfigNumberID(int configNumberID) { setId(configNumberID); }
};
