#pragma once

#include "api/RequestObject.h"

// Body of a request for one dashboard group's detail: {"DashboardGroupID": n}.
class GetDashboardGroupDetailObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetDashboardGroupDetailObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("DashboardGroupID"), parent)
    {
    }
    void setDashboardGroupID(int id) { setId(id); }
};
