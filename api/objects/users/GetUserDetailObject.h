#pragma once

#include "api/objects/users/UserIdObject.h"

// Body of a request for one user's detail: {"UserID": text}.
class GetUserDetailObject : public UserIdObject
{
    Q_OBJECT
public:
    using UserIdObject::UserIdObject;
};
