#pragma once

#include <QObject>
#include <QString>

// Body of a request for the notification bands of one site: {"OrganisationID": n}.
class GetOrganisationNotificationsObject : public QObject
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationsObject(QObject* parent = nullptr);

    void setOrganisationID(int organisationID) { OrganisationID = organisationID; }
    QString toJson() const;

private:
    int OrganisationID = 0;
};
