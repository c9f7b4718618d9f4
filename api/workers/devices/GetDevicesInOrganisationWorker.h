#pragma once

#include "api/WorkerForms.h"

// The devices of one site (SiteDevicesTable); the body comes from GetDevicesInOrganisationObject.
class GetDevicesInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDevicesInOrganisationWorker(QObject* parent = nullptr);

signals:
    void AllDevicesInOrgReady(bool status, TableData data);
};
