#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QString>

// The record of one device with its parameters; the body comes from GetDeviceDetailObject.
class GetDeviceDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetDeviceDetailWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void DeviceDetailsReady(bool Status, stDEVICE_OBJECT device, QString msg);
};
