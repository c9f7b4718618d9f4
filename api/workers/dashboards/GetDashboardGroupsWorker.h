#pragma once

#include "api/WorkerForms.h"

// The list of all dashboard groups (DashboardGroupsTable).
class GetDashboardGroupsWorker : public ListWorker
{
    Q_OBJECT
public:
    GetDashboardGroupsWorker(QObject* parent, QString jwt);

signals:
    void AllDashboardGroupsReady(bool status, TableData data);
};
