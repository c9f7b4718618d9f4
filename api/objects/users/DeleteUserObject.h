#pragma once

#include "api/RequestObject.h"

// Body of a user delete: {"Reason", "UserEmail", "UserID"}; the id travels as text.
class DeleteUserObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteUserObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setUserID(const QString& userID) { UserID = userID; }
    QString toJson() const { return changeJson(QJsonObject{{QStringLiteral("UserID"), UserID}}); }

private:
    QString UserID;
};
