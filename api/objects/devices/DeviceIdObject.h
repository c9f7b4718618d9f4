#pragma once

#include <QObject>
#include <QString>

// Body of the requests that name one device by its UID: {"DeviceID": "<uid>"}.
class DeviceIdObject : public QObject
{
    Q_OBJECT
public:
    explicit DeviceIdObject(QObject* parent = nullptr);

    void setDeviceID(const QString& deviceID) { DeviceID = deviceID; }
    QString toJson() const;

private:
    QString DeviceID;
};
