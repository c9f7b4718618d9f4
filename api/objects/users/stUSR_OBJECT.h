#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>

// One role of a user at a site; the name is read and shown, never sent.
struct stUSR_ROLE {
    int RoleID = 0;
    QString Name;
};

// One site of a user with the user's roles there; the site's name is read and shown, never sent.
struct stUSR_ORGANISATION {
    int OrganisationID = 0;
    QString Organisation;
    QList<stUSR_ROLE> Roles;
};

// The detail record of one user. "Lastname" is spelt with a small n on the wire.
struct stUSR_OBJECT {
    QString UserID;
    QString FirstName;
    QString Lastname;
    QString Email;
    QString Title;
    QString ContactNumber;
    QList<stUSR_ORGANISATION> Organisations;
};

Q_DECLARE_METATYPE(stUSR_OBJECT)

// Registers the record under its own name for queued connections and name look-ups.
void registerUserMetaType();

// JSON key names shared by the request writers and the detail reader.

struct stUSR_JSON_KEYS {
    const QString UserID = QStringLiteral("UserID");
    const QString FirstName = QStringLiteral("FirstName");
    const QString Lastname = QStringLiteral("Lastname");
    const QString Email = QStringLiteral("Email");
    const QString Title = QStringLiteral("Title");
    const QString ContactNumber = QStringLiteral("ContactNumber");
    const QString Organisations = QStringLiteral("Organisations");
};

struct stUSR_ORG_JSON_KEYS {
    const QString OrganisationID = QStringLiteral("OrganisationID");
    const QString Organisation = QStringLiteral("Organisation");
    const QString Roles = QStringLiteral("Roles");
};

struct stUSR_ROLE_JSON_KEYS {
    const QString RoleID = QStringLiteral("RoleID");
    const QString Name = QStringLiteral("Name");
};

// The record of a detail reply's "UserDetails" object; missing values and values of another JSON type
// read as empty texts or 0.
stUSR_OBJECT readUserRecord(const QJsonObject& details);
