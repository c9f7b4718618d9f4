#pragma once

#include "api/WorkerForms.h"

// One parameter's posts over a span (ParameterDataTable); the body comes from GetDevicePrametersDataObject.
class GetDeviceParametersDataWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceParametersDataWorker(QObject* parent = nullptr);

signals:
    void DeviceDataExporteReady(bool status, TableData data);
};
