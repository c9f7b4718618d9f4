#pragma once

#include "api/RequestObject.h"

// Body of a device delete, and of clearing a device's maintenance schedules:
// {"DeviceID", "Reason", "UserEmail"}, all three always present.
class DeleteDeviceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteDeviceObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setDeviceID(const QString& deviceID) { DeviceID = deviceID; }
    QString toJson() const { return changeJson(QJsonObject{{QStringLiteral("DeviceID"), DeviceID}}); }

private:
    QString DeviceID;
};
