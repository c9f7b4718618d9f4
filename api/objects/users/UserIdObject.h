#pragma once

#include <QObject>
#include <QString>

// Body of the requests that name one user: {"UserID": text}. User ids travel as text, digits or not.
class UserIdObject : public QObject
{
    Q_OBJECT
public:
    explicit UserIdObject(QObject* parent = nullptr);

    void setUserID(const QString& userID) { UserID = userID; }
    QString toJson() const;

private:
    QString UserID;
};
