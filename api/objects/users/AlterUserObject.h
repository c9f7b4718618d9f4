#pragma once

#include "api/RequestObject.h"
#include "api/objects/users/stUSR_OBJECT.h"

// Body of a user create or edit: {"UserEmail", "UserObject", "Reason"}. An edit's user object always
// carries "UserID", a create's never; site and role names are never sent.
class AlterUserObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit AlterUserObject(QObject* parent = nullptr, bool isEdit = false);

    void setUser(const stUSR_OBJECT& user) { User = user; }
    QString toJson() const;

private:
    bool isEdit;
    stUSR_OBJECT User;
};
