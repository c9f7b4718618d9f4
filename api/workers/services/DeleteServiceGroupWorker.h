#pragma once

#include "api/WorkerForms.h"

// Deletes one report with everything it holds ("/DeleteReport"); the body comes from
// DeleteServiceGroupObject.
class DeleteServiceGroupWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteServiceGroupWorker(QObject* parent = nullptr);

signals:
    void ServiceGroupDeleted(bool Status, QString message);
};
