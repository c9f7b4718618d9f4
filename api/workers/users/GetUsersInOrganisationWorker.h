#pragma once

#include "api/WorkerForms.h"

// Lists the users of one site with their names (SiteUsersTable); the body comes from
// GetUsersInOrganisationObject.
class GetUsersInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUsersInOrganisationWorker(QObject* parent = nullptr, QString jwt = QString());

signals:
    void AllUsersInOrgReady(bool status, TableData data);
};
