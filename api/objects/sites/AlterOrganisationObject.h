#pragma once

#include "api/RequestObject.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QString>

// Body of a site or parent create or edit. An edit names the entity by "OrganisationID"; a create never does.
class AlterOrganisationObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterOrganisationObject(QObject* parent, bool isEdit);

    void setOrganisation(const stORG_OBJECT& organisation) { Organisation = organisation; }
    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    bool isEdit;
    stORG_OBJECT Organisation;
    int OrganisationID = 0;
};
