/*
 * Writes the delete body for a site or parent through the shared changeJson writer, always setting
 * OverrideRequest to true.
 */
#include "api/objects/sites/DeleteOrganisationObject.h"

#include "api/objects/sites/stORG_OBJECT.h"

DeleteOrganisationObject::DeleteOrganisationObject(QObject* parent)
    : ChangeRequestObject(parent)
{
}

QString DeleteOrganisationObject::toJson() const
{
    return changeJson({
        {OrgJsonKeys::OrganisationID, OrganisationID},
        {QStringLiteral("OverrideRequest"), true},
    });
}
