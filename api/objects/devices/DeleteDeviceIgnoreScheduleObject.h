#pragma once

#include "api/RequestObject.h"

// Body of deleting one ignore schedule: {"IgnoreScheduleID": n}.
class DeleteDeviceIgnoreScheduleObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit DeleteDeviceIgnoreScheduleObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("IgnoreScheduleID"), parent)
    {
    }
    void setIgnoreScheduleID(int ignoreScheduleID) { setId(ignoreScheduleID); }
};
