#pragma once

#include "api/WorkerForms.h"

// The notification log of one site (SiteNotificationLogTable); the body comes from
// GetOrganisationNotificationLogObject.
class GetOrganisationNotificationLogWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetOrganisationNotificationLogWorker(QObject* parent = nullptr);

signals:
    void OrganisationNotifLogReady(bool status, TableData data);
};
