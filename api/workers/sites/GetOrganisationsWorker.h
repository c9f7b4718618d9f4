/*
 * Declares the site-list worker: a ListWorker that needs a token and reports through
 * AllOrganisationsReady.
 */
#pragma once

#include "api/WorkerForms.h"

// The site list (OrganisationsTable).
class GetOrganisationsWorker : public ListWorker
{
    Q_OBJECT
public:
    GetOrganisationsWorker(QObject* parent, QString jwt);

signals:
    void AllOrganisationsReady(bool status, TableData data);
};
