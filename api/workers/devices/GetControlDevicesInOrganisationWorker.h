#pragma once

#include "api/WorkerForms.h"

// The controllable devices of one site with their gateway's UID (ControlDevicesTable); the body comes from
// GetDevicesInOrganisationObject.
class GetControlDevicesInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetControlDevicesInOrganisationWorker(QObject* parent = nullptr);

signals:
    void AllControlDevicesInOrgReady(bool status, TableData data);
};
