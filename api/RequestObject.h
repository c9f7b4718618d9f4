#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

// Request bodies go out as indented JSON; QJsonObject keeps its keys sorted by name.
QString indentedJson(const QJsonObject& body);

// Base of the request objects of changes: every change names the user who made it and why.
// UserEmail starts as the configured error address, so a forgotten setter is visible on the server.
class ChangeRequestObject : public QObject
{
    Q_OBJECT
public:
    explicit ChangeRequestObject(QObject* parent = nullptr);

    void setUserEmail(const QString& userEmail) { UserEmail = userEmail; }
    void setReason(const QString& reason) { Reason = reason; }

protected:
    // The object's own fields together with "UserEmail" and "Reason".
    QString changeJson(QJsonObject fields) const;

    QString UserEmail;
    QString Reason;
};
