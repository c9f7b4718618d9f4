#pragma once

#include "api/WorkerForms.h"

// The device list of the signed-in user (DevicesTable).
class GetDevicesWorker : public ListWorker
{
    Q_OBJECT
public:
    GetDevicesWorker(QObject* parent, QString jwt);

signals:
    void AllDevicesReady(bool status, TableData data);
};
