#pragma once

#include "api/RequestObject.h"

// Body of the request for the bots of one category: {"CategoryID": n}.
class GetBotsInCategoryObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetBotsInCategoryObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("CategoryID"), parent)
    {
    }
    void setCategoryID(int categoryID) { setId(categoryID); }
};
