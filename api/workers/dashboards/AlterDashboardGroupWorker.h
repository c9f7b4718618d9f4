#pragma once

#include "api/WorkerForms.h"

// Creates ("/CreateDashboardGroup") or edits ("/EditDashboardGroup") a dashboard group.
class AlterDashboardGroupWorker : public ChangeWorker
{
    Q_OBJECT
public:
    AlterDashboardGroupWorker(QObject* parent, bool isEdit);

signals:
    void DashboardGroupAltered(bool Status, QString message);

private:
    bool isEdit;
};
