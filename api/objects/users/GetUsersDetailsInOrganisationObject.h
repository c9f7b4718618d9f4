#pragma once

#include <QObject>
#include <QString>

// Body of a request for the users of one site: {"OrganisationID": n}.
class GetUsersDetailsInOrganisationObject : public QObject
{
    Q_OBJECT
public:
    explicit GetUsersDetailsInOrganisationObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
