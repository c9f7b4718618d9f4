/*
 * Builds the JSON body for creating or editing a site or parent organisation from one
 * stORG_OBJECT. toJson nests the record's fields into Details, Address and ContractDetails objects
 * under OrganisationObject, then adds the requester's e-mail and an optional Reason. Optional
 * texts that are empty are dropped, not sent as "". Callers set the record, and for an edit also
 * the id, before calling toJson; an edit whose id was never set sends 0.
 */
#include "api/objects/sites/AlterOrganisationObject.h"

#include <QJsonObject>

namespace {

// Leaves the key out entirely instead of sending an empty string; for example, an empty Website
// leaves Details with no Website key at all.
void insertUnlessEmpty(QJsonObject& object, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        object.insert(key, value);
}

} // namespace

AlterOrganisationObject::AlterOrganisationObject(QObject* parent, bool isEdit)
    : ChangeRequestObject(parent)
    , isEdit(isEdit)
{
}

QString AlterOrganisationObject::toJson() const
{
    const stORG_REQUEST_JSON_KEYS requestKeys;
    const stORG_JSON_KEYS orgKeys;
    const stORG_DETAILS_JSON_KEYS detailKeys;
    const stORG_ADDRESS_JSON_KEYS addressKeys;

    QJsonObject body;
    if (isEdit)
        body.insert(OrgJsonKeys::OrganisationID, OrganisationID);

    QJsonObject details{
        {detailKeys.Name, Organisation.Name},
        {detailKeys.ClientNumber, Organisation.ClientNumber},
        {detailKeys.VATNumber, Organisation.VATNumber},
        {detailKeys.Email, Organisation.Email},
        {detailKeys.ContactNumber, Organisation.ContactNumber},
    };
    insertUnlessEmpty(details, detailKeys.Website, Organisation.Website);

    QJsonObject address{
        {addressKeys.Country, Organisation.Country},
        {addressKeys.Province, Organisation.Province},
        {addressKeys.City, Organisation.City},
        {addressKeys.PostalCode, Organisation.PostalCode},
        {addressKeys.StreetName, Organisation.StreetName},
        {addressKeys.StreetNumber, Organisation.StreetNumber},
    };
    insertUnlessEmpty(address, addressKeys.BuildingNumber, Organisation.BuildingNumber);

    // Start and end dates go out as the record's texts as they stand, with no parsing or
    // reformatting here.
    const QJsonObject contract{
        {OrgJsonKeys::StartDate, Organisation.StartDate},
        {OrgJsonKeys::EndDate, Organisation.EndDate},
    };

    const QJsonObject organisation{
        {orgKeys.Details, details},
        {orgKeys.Address, address},
        {orgKeys.ContractDetails, contract},
        {orgKeys.Timezone, Organisation.Timezone},
        {orgKeys.IsParent, Organisation.IsParent},
        {orgKeys.IsTopLevelParent, Organisation.IsTopLevelParent},
        {orgKeys.ParentID, Organisation.ParentID},
    };

    // UserEmail is always sent, even when empty; Reason only when it is non-empty.
    body.insert(requestKeys.UserEmail, UserEmail);
    body.insert(requestKeys.OrganisationObject, organisation);
    insertUnlessEmpty(body, requestKeys.Reason, Reason);
    return indentedJson(body);
}
