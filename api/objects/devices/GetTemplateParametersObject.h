#pragma once

#include "api/RequestObject.h"

// Body of the lookup of the template parameters of a software version: {"SoftwareVersionID": n}.
class GetTemplateParametersObject : public IdRequestObject
{
    Q_OBJECT
public:
    explicit GetTemplateParametersObject(QObject* parent = nullptr)
        : IdRequestObject(QStringLiteral("SoftwareVersionID"), parent)
    {
    }
    void setSoftwareVersionID(int softwareVersionID) { setId(softwareVersionID); }
};
