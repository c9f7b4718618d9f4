/*
 * Builds the worker that lists every user role from "/GetUserRoles" through the role table layout.
 */
#include "api/workers/users/GetUserRolesWorker.h"

#include "api/workers/users/UserTables.h"

GetUserRolesWorker::GetUserRolesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetUserRoles"), UserRolesTable::layout())
{
    reportTo(&GetUserRolesWorker::AllUserRolesReady);
}
