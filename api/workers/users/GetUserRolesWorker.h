#pragma once

#include "api/WorkerForms.h"

// The list of all user roles (UserRolesTable).
class GetUserRolesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUserRolesWorker(QObject* parent = nullptr);

signals:
    void AllUserRolesReady(bool status, TableData data);
};
