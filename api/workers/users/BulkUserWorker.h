#pragma once

#include "api/WorkerForms.h"

// Adds sites with their roles to several users at once ("/BulkUsers"); the body comes from
// BulkUserObject.
class BulkUserWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit BulkUserWorker(QObject* parent = nullptr);

signals:
    void UsersUpdated(bool Status, QString message);
};
