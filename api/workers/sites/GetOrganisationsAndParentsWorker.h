#pragma once

#include "api/WorkerForms.h"

// Every parent and site with its parent link (EntitiesTable).
class GetOrganisationsAndParentsWorker : public ListWorker
{
    Q_OBJECT
public:
    GetOrganisationsAndParentsWorker(QObject* parent, QString jwt);

signals:
    void AllOrganisationsAndParentsReady(bool status, TableData data);
};
