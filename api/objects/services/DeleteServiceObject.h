#pragma once

#include "api/RequestObject.h"

// Body of an attachment delete: {"Reason", "ServiceID", "UserEmail"}, all three always present.
class DeleteServiceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteServiceObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setServiceID(int id) { ServiceID = id; }
    QString toJson() const { return changeJson(QJsonObject{{QStringLiteral("ServiceID"), ServiceID}}); }

private:
    int ServiceID = 0;
};
