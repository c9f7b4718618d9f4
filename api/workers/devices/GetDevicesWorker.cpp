/*
 * User device list; the token is moved into ListWorker together with the endpoint and layout.
 */
#include "api/workers/devices/GetDevicesWorker.h"

#include "api/workers/devices/DeviceTables.h"

GetDevicesWorker::GetDevicesWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetDevices"), DevicesTable::layout(), std::move(jwt))
{
    reportTo(&GetDevicesWorker::AllDevicesReady);
}
