#pragma once

#include <QObject>
#include <QString>

// Body of a request for one site's notification log: {"OrganisationID": n}.
class GetOrganisationNotificationLogObject : public QObject
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationLogObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
