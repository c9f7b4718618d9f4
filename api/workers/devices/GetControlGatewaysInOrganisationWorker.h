#pragma once

#include "api/WorkerForms.h"

// The gateways of one site (ControlGatewaysTable); the body comes from GetDevicesInOrganisationObject.
class GetControlGatewaysInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlGatewaysInOrganisationWorker(QObject* parent = nullptr);

signals:
    void AllControlGatewaysInOrgReady(bool status, TableData data);
};
