#pragma once

#include "api/RequestObject.h"

// Body of the request for one parameter's recent posts: {"ParameterID": n}.
class GetParameterLatestPostsObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetParameterLatestPostsObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("ParameterID"), parent)
    {
    }
    void setParameterID(int parameterID) { setId(parameterID); }
};
