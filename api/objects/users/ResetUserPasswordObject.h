#pragma once

#include "api/RequestObject.h"

// Body of a password reset: {"UserEmail", "UserID", "Reason"}.
class ResetUserPasswordObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    using ChangeRequestObject::ChangeRequestObject;

    void setUserID(const QString& userID) { UserID = userID; }
    QString toJson() const { return changeJson(QJsonObject{{QStringLiteral("UserID"), UserID}}); }

private:
    QString UserID;
};
