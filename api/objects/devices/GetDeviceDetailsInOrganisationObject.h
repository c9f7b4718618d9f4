#pragma once

#include <QObject>
#include <QString>

// Body of a request for the devices of one site with their serial numbers: {"OrganisationID": n}.
class GetDeviceDetailsInOrganisationObject : public QObject
{
    Q_OBJECT
public:
    explicit GetDeviceDetailsInOrganisationObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
