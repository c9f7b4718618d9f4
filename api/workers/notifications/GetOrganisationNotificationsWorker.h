#pragma once

#include "api/WorkerForms.h"

// The notification bands of one site (OrganisationNotificationsTable); the body comes from
// GetOrganisationNotificationsObject.
class GetOrganisationNotificationsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationsWorker(QObject* parent = nullptr);

signals:
    void OrganisationNotificationsReady(bool status, TableData data);
};
