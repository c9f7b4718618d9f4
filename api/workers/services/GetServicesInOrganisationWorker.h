#pragma once

#include "api/WorkerForms.h"

// The reports of one site or parent (SiteServicesTable); the body comes from GetServicesInOrganisationObject.
class GetServicesInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    GetServicesInOrganisationWorker(QObject* parent, QString jwt);

signals:
    void AllServicesReady(bool status, TableData data);
};
