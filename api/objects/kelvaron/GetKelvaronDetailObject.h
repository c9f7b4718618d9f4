#pragma once

#include "api/RequestObject.h"

// Body of a request for the details of one Kelvaron device: {"DeviceID": "text"}.
class GetKelvaronDetailObject : public TextRequestObject
{
    Q_OBJECT
public:
    explicit GetKelvaronDetailObject(QObject* parent = nullptr)
        : TextRequestObject(QStringLiteral("DeviceID"), parent)
    {
    }
    void setDeviceID(const QString& text) { setText(text); }
};
