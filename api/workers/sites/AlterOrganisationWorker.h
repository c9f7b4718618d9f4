#pragma once

#include "api/WorkerForms.h"

// Creates ("/CreateOrganisation") or edits ("/EditOrganisation") a site or parent; both carry the token.
class AlterOrganisationWorker : public ChangeWorker
{
    Q_OBJECT
public:
    AlterOrganisationWorker(QObject* parent, bool isEdit, QString jwt);

signals:
    void OrganisationAltered(bool Status, QString message);
};
