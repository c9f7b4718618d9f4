#pragma once

#include "api/WorkerForms.h"

// Deletes one dashboard group; a site's main group is refused (code 3).
class DeleteDashboardGroupWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteDashboardGroupWorker(QObject* parent = nullptr);

signals:
    void DashboardGroupDeleted(bool Status, QString message);
};
