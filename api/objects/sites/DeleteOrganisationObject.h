#pragma once

#include "api/RequestObject.h"

#include <QString>

// Body of a site or parent delete: {"OrganisationID", "OverrideRequest": true, "Reason", "UserEmail"}.
class DeleteOrganisationObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteOrganisationObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
