#pragma once

#include "api/RequestObject.h"

// Body of a Kelvaron delete: {"DeviceID", "Reason", "UserEmail"}; the id is "0" until set.
class DeleteKelvaronObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit DeleteKelvaronObject(QObject* parent = nullptr);

    void setDeviceID(const QString& deviceID) { DeviceID = deviceID; }
    QString toJson() const;

private:
    QString DeviceID = QStringLiteral("0");
};
