/*
 * Asks "/GetOrganisationDetail" for one site or parent and turns the reply into an stORG_OBJECT.
 * The base class handles the reply first. On failure the worker emits an empty record with the
 * server's message. On success it reads Info.OrganisationDetails through readOrganisation and
 * emits the record with "Success".
 */
#include "api/workers/sites/GetOrganisationDetailWorker.h"

#include <QJsonObject>

namespace {

// Reads the flags, ParentID and Timezone from the details object itself, and the rest from its
// three nested objects. A missing or mistyped member gives an empty QJsonObject, an empty string,
// 0 or false, so a partial reply still yields a full record with blanks.
stORG_OBJECT readOrganisation(const QJsonObject& details)
{
    const stORG_JSON_KEYS orgKeys;
    const stORG_DETAILS_JSON_KEYS detailKeys;
    const stORG_ADDRESS_JSON_KEYS addressKeys;
    const QJsonObject detail = details.value(orgKeys.Details).toObject();
    const QJsonObject address = details.value(orgKeys.Address).toObject();
    const QJsonObject contract = details.value(orgKeys.ContractDetails).toObject();

    stORG_OBJECT organisation;
    organisation.IsParent = details.value(orgKeys.IsParent).toBool();
    organisation.IsTopLevelParent = details.value(orgKeys.IsTopLevelParent).toBool();
    organisation.ParentID = details.value(orgKeys.ParentID).toInt();
    organisation.Timezone = details.value(orgKeys.Timezone).toString();
    organisation.Name = detail.value(detailKeys.Name).toString();
    organisation.ClientNumber = detail.value(detailKeys.ClientNumber).toString();
    organisation.Website = detail.value(detailKeys.Website).toString();
    organisation.VATNumber = detail.value(detailKeys.VATNumber).toString();
    organisation.Email = detail.value(detailKeys.Email).toString();
    organisation.ContactNumber = detail.value(detailKeys.ContactNumber).toString();
    organisation.Country = address.value(addressKeys.Country).toString();
    organisation.Province = address.value(addressKeys.Province).toString();
    organisation.City = address.value(addressKeys.City).toString();
    organisation.PostalCode = address.value(addressKeys.PostalCode).toString();
    organisation.StreetName = address.value(addressKeys.StreetName).toString();
    organisation.StreetNumber = address.value(addressKeys.StreetNumber).toString();
    organisation.BuildingNumber = address.value(addressKeys.BuildingNumber).toString();
    // The contract dates use the OrgJsonKeys constants rather than a key struct like the other
    // groups.
    organisation.StartDate = contract.value(OrgJsonKeys::StartDate).toString();
    organisation.EndDate = contract.value(OrgJsonKeys::EndDate).toString();
    return organisation;
}

} // namespace

GetOrganisationDetailWorker::GetOrganisationDetailWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
    // This is done in the constructor, so it comes before every emission of
    // OrgainisationDetailsReady with its stORG_OBJECT argument.
    registerOrganisationMetaType();
}

void GetOrganisationDetailWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetOrganisationDetail"));
}

void GetOrganisationDetailWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit OrgainisationDetailsReady(false, stORG_OBJECT(), message.toString());
        return;
    }
    // If Info is not an object or lacks OrganisationDetails, details is empty. The success signal
    // still goes out, with a defaulted record.
    const QJsonObject details = info.toObject().value(OrgJsonKeys::OrganisationDetails).toObject();
    emit OrgainisationDetailsReady(true, readOrganisation(details), QStringLiteral("Success"));
}
