#include "api/workers/users/GetUsersInOrganisationWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersInOrganisationWorker::GetUsersInOrganisationWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetUsersInOrganisationWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetUsersInOrganisation"), jwt);
}

void GetUsersInOrganisationWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(SiteUsersTable::columns());
    emit AllUsersInOrgReady(ok, table);
}
