#pragma once

#include <QObject>
#include <QString>

// Body of a request for one site's or parent's detail: {"OrganisationID": n}.
class GetOrganisationDetailObject : public QObject
{
    Q_OBJECT
public:
    explicit GetOrganisationDetailObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
