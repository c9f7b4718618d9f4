#pragma once

#include "api/RequestObject.h"

#include <QDateTime>

// Body of a device swap: {"Reason", "SwapDeviceID", "SwapTime", "SwapWithDeviceID", "UserEmail"}, all
// texts. The swap time goes out as local time to the second, without an offset ("" when null).
class SwapDeviceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit SwapDeviceObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setSwapDevices(const QString& swapDeviceID, const QString& swapWithDeviceID)
    {
        SwapDeviceID = swapDeviceID;
        SwapWithDeviceID = swapWithDeviceID;
    }
    void setSwapTime(const QDateTime& swapTime) { SwapTime = swapTime; }
    QString toJson() const;

private:
    QString SwapDeviceID;
    QString SwapWithDeviceID;
    QDateTime SwapTime;
};
