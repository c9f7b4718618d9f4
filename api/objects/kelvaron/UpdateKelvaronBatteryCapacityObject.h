#pragma once

#include <QObject>
#include <QString>

// Body of a battery capacity change: {"Capacity": n, "DeviceID": "id"}; the only Kelvaron change that
// names no user and no reason. The capacity is 1 until set.
class UpdateKelvaronBatteryCapacityObject : public QObject
{
public:
    explicit UpdateKelvaronBatteryCapacityObject(QObject* parent = nullptr);

    void setDeviceID(const QString& deviceID) { DeviceID = deviceID; }
    void setCapacity(int capacity) { Capacity = capacity; }
    QString toJson() const;

private:
    QString DeviceID;
    int Capacity = 1;
};
