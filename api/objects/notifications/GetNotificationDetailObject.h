#pragma once

#include "api/RequestObject.h"

// Body of a request for the details of one band: {"NotificationBandID": n}.
class GetNotificationDetailObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetNotificationDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("NotificationBandID"), parent)
    {
    }
    void setNotificationBandID(int id) { setId(id); }
};
