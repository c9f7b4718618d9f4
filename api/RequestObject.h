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

// Body of the requests that name one record by one integer: {"<key>": n}. Subclasses name the key
// and keep their own setter name (setOrganisationID, setNotificationBandID, ...).
class IdRequestObject : public QObject
{
    Q_OBJECT
public:
    QString toJson() const;

protected:
    IdRequestObject(QString key, QObject* parent);
    void setId(int id) { value = id; }

private:
    QString key;
    int value = 0;
};

// {"OrganisationID": n}: the body of every per-site list request.
class OrganisationIdObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit OrganisationIdObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("OrganisationID"), parent)
    {
    }
    void setOrganisationID(int organisationID) { setId(organisationID); }
};

// Body of the requests that name one thing by one text: {"<key>": "text"}. Subclasses name the key
// and keep their own setter name (setDeviceID, setArea, ...).
class TextRequestObject : public QObject
{
    Q_OBJECT
public:
    QString toJson() const;

protected:
    TextRequestObject(QString key, QObject* parent);
    void setText(const QString& text) { value = text; }

private:
    QString key;
    QString value;
};
