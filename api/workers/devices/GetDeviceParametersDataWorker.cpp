#include "api/workers/devices/GetDeviceParametersDataWorker.h"

#include "api/workers/devices/MaintenanceTables.h"

GetDeviceParametersDataWorker::GetDeviceParametersDataWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceParameterData"), ParameterDataTable::layout())
{
    reportTo(&GetDeviceParametersDataWorker::DeviceDataExporteReady);
}
