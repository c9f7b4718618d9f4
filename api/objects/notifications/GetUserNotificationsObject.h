#pragma once

#include "api/objects/users/UserIdObject.h"

// Body of a request for the notification bands a user is a member of: {"UserID": text}.
class GetUserNotificationsObject : public UserIdObject
{
    Q_OBJECT
public:
    using UserIdObject::UserIdObject;
};
