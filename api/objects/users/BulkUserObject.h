#pragma once

#include "api/RequestObject.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QList>
#include <QStringList>

// The content of one bulk request: the users, and the sites with roles to add to each of them.
struct stUSR_BULK_OBJECT {
    QStringList UserIDs;
    QList<stUSR_ORGANISATION> Organisations;
};

// Body of "/BulkUsers": {"Reason", "UserEmail", "UserObject": {"Organisations", "UserIDs"}}; site and
// role names are never sent.
class BulkUserObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit BulkUserObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setBulkUsers(const stUSR_BULK_OBJECT& users) { bulkUsers = users; }
    QString toJson() const;

private:
    stUSR_BULK_OBJECT bulkUsers;
};
