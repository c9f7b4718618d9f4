#pragma once

#include "api/RequestObject.h"

#include <QStringList>

// Body of adding users to a band or removing them from it: {"NotificationBandID", "UserEmail",
// "UserIDs"}, with "Reason" only when one was given.
class EditUsersInNotificationObject : public QObject
{
    Q_OBJECT
public:
    explicit EditUsersInNotificationObject(QObject* parent = nullptr);

    void setUserEmail(const QString& userEmail) { UserEmail = userEmail; }
    void setNotificationBandID(int id) { NotificationBandID = id; }
    void setReason(const QString& reason) { Reason = reason; }
    void addUserID(const QString& userID) { UserIDs.append(userID); }
    QString toJson() const;

private:
    QString UserEmail;
    QStringList UserIDs;
    int NotificationBandID = 0;
    QString Reason;
};
