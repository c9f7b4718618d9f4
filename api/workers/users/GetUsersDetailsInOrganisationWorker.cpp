#include "api/workers/users/GetUsersDetailsInOrganisationWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersDetailsInOrganisationWorker::GetUsersDetailsInOrganisationWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetUsersDetailsInOrganisationWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetUsersDetailsInOrganisation"), jwt);
}

void GetUsersDetailsInOrganisationWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(SiteUserDetailsTable::columns());
    emit AllUsersReady(ok, table);
}
