#pragma once

#include "api/WorkerForms.h"

// Lists the users of one site with e-mail, sites and the several-sites flag (SiteUserDetailsTable); the body
// comes from GetUsersDetailsInOrganisationObject.
class GetUsersDetailsInOrganisationWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUsersDetailsInOrganisationWorker(QObject* parent = nullptr, QString jwt = QString());

signals:
    void AllUsersReady(bool status, TableData data);
};
