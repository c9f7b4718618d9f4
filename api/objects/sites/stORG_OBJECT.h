/*
 * Defines the organisation record that the request writers fill, along with the JSON key names
 * they share. The key structs group names by nesting level: the request envelope, the organisation
 * object, and its Details and Address parts. Each struct is built on the stack wherever it is
 * needed. OrgJsonKeys holds single names that several writers use directly, without building an
 * instance.
 */
#pragma once

#include <QMetaType>
#include <QString>

// One site or parent organisation. Dates are texts: Qt::TextDate going out, ISO 8601 date-times
// coming back from the server.
struct stORG_OBJECT {
    // These three are written on every create and edit at the organisation object level, beside
    // Details rather than inside it.
    bool IsParent = false;
    bool IsTopLevelParent = false;
    int ParentID = 0;
    QString Name;
    QString ClientNumber;
    // Website and BuildingNumber are the only fields of this record that the writer omits when
    // they are empty.
    QString Website;
    QString VATNumber;
    QString Email;
    QString ContactNumber;
    QString Country;
    QString Province;
    QString City;
    QString PostalCode;
    QString StreetName;
    QString StreetNumber;
    QString BuildingNumber;
    // Sent unchanged inside ContractDetails; nothing in the record parses these texts.
    QString StartDate;
    QString EndDate;
    // Sent at the organisation object level, next to Details and Address.
    QString Timezone;
};

Q_DECLARE_METATYPE(stORG_OBJECT)

// Registers the record under its own name for queued connections and name look-ups.
void registerOrganisationMetaType();

// JSON key names shared by the request writer and the detail reader.

struct stORG_REQUEST_JSON_KEYS {
    const QString UserEmail = QStringLiteral("UserEmail");
    // Key under which the whole nested organisation object sits in the body.
    const QString OrganisationObject = QStringLiteral("OrganisationObject");
    const QString Reason = QStringLiteral("Reason");
};

struct stORG_JSON_KEYS {
    const QString IsParent = QStringLiteral("IsParent");
    const QString IsTopLevelParent = QStringLiteral("IsTopLevelParent");
    const QString ParentID = QStringLiteral("ParentID");
    const QString Details = QStringLiteral("Details");
    const QString Address = QStringLiteral("Address");
    const QString ContractDetails = QStringLiteral("ContractDetails");
    const QString Timezone = QStringLiteral("Timezone");
};

struct stORG_DETAILS_JSON_KEYS {
    const QString Name = QStringLiteral("Name");
    const QString ClientNumber = QStringLiteral("ClientNumber");
    const QString Website = QStringLiteral("Website");
    const QString VATNumber = QStringLiteral("VATNumber");
    const QString Email = QStringLiteral("Email");
    const QString ContactNumber = QStringLiteral("ContactNumber");
};

struct stORG_ADDRESS_JSON_KEYS {
    const QString Country = QStringLiteral("Country");
    const QString Province = QStringLiteral("Province");
    const QString City = QStringLiteral("City");
    const QString PostalCode = QStringLiteral("PostalCode");
    const QString StreetName = QStringLiteral("StreetName");
    const QString StreetNumber = QStringLiteral("StreetNumber");
    const QString BuildingNumber = QStringLiteral("BuildingNumber");
};

namespace OrgJsonKeys {
// Declared inline, so every translation unit shares one definition instead of each getting its own
// copy.
inline const QString OrganisationID = QStringLiteral("OrganisationID");
inline const QString OrganisationDetails = QStringLiteral("OrganisationDetails");
inline const QString StartDate = QStringLiteral("StartDate");
inline const QString EndDate = QStringLiteral("EndDate");
} // namespace OrgJsonKeys
