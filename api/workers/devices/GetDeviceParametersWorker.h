#pragma once

#include "api/ManagementAPIWorker.h"

// The parameters of one device (DeviceParametersTable), read from the "Parameters" array inside the
// Info object; the body comes from GetDeviceParametersObject.
class GetDeviceParametersWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetDeviceParametersWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllDeviceParametersReady(bool status, TableData data);
};
