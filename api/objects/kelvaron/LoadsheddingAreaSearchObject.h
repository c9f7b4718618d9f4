#pragma once

#include "api/RequestObject.h"

// Body of a request for a loadshedding area search: {"Area": "text"}.
class LoadsheddingAreaSearchObject : public TextRequestObject
{
    Q_OBJECT
public:
    explicit LoadsheddingAreaSearchObject(QObject* parent = nullptr)
        : TextRequestObject(QStringLiteral("Area"), parent)
    {
    }
    void setArea(const QString& text) { setText(text); }
};
