#pragma once

#include "api/RequestObject.h"

#include <QStringList>

// Body of a Kelvaron enable/disable: {"DeviceIDs", "UserEmail"}, and "Reason" only when one is given.
class EnableDisableKelvaronObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit EnableDisableKelvaronObject(QObject* parent = nullptr);

    void addDeviceID(const QString& deviceID) { DeviceIDs.append(deviceID); }
    QString toJson() const;

private:
    QStringList DeviceIDs;
};
