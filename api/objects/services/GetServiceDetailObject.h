#pragma once

#include "api/RequestObject.h"

// Body of a report's detail request: {"ServiceGroupID": n}.
class GetServiceDetailObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetServiceDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ServiceGroupID"), parent)
    {
    }
    void setServiceGroupID(int serviceGroupID) { setId(serviceGroupID); }
};
