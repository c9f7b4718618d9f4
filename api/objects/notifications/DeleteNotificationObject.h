#pragma once

#include "api/RequestObject.h"

// Body of a band delete: {"NotificationBandID", "Reason", "UserEmail"}, all three always present.
class DeleteNotificationObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteNotificationObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setNotificationBandID(int id) { NotificationBandID = id; }
    QString toJson() const
    {
        return changeJson(QJsonObject{{QStringLiteral("NotificationBandID"), NotificationBandID}});
    }

private:
    int NotificationBandID = 0;
};
