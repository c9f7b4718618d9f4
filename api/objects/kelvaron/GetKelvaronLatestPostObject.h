#pragma once

#include "api/RequestObject.h"

// Body of a request for the latest settings post of one Kelvaron device: {"DeviceID": "text"}.
class GetKelvaronLatestPostObject : public TextRequestObject
{
    Q_OBJECT
public:
    explicit GetKelvaronLatestPostObject(QObject* parent = nullptr)
        : TextRequestObject(QStringLiteral("DeviceID"), parent)
    {
    }
    void setDeviceID(const QString& text) { setText(text); }
};
