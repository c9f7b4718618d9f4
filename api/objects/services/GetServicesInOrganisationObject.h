#pragma once

#include <QObject>
#include <QString>

// Body of a request for the reports of one site or parent: {"OrganisationID": n}.
class GetServicesInOrganisationObject : public QObject
{
    Q_OBJECT
public:
    explicit GetServicesInOrganisationObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
