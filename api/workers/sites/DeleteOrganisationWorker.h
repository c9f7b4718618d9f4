#pragma once

#include "api/WorkerForms.h"

// Deletes one site or parent; the body comes from DeleteOrganisationObject.
class DeleteOrganisationWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteOrganisationWorker(QObject* parent = nullptr);

signals:
    void OrganisationDeleted(bool Status, QString message);
};
