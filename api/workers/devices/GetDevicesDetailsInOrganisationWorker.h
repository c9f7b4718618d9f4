#pragma once

#include "api/WorkerForms.h"

// The devices of one site with their serial numbers (SiteDeviceDetailsTable); the body comes from
// GetDeviceDetailsInOrganisationObject.
class GetDevicesDetailsInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDevicesDetailsInOrganisationWorker(QObject* parent = nullptr);

signals:
    void AllDevicesInOrgReady(bool status, TableData data);
};
