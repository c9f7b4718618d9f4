#pragma once

#include "api/RequestObject.h"

// Body of a report delete: {"Reason", "ServiceGroupID", "UserEmail"}, all three always present.
class DeleteServiceGroupObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteServiceGroupObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setServiceGroupID(int id) { ServiceGroupID = id; }
    QString toJson() const
    {
        return changeJson(QJsonObject{{QStringLiteral("ServiceGroupID"), ServiceGroupID}});
    }

private:
    int ServiceGroupID = 0;
};
