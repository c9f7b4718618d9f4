#include "api/workers/sites/GetParentsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetParentsWorker::GetParentsWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetParentsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetParents"), jwt);
}

void GetParentsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(ParentsTable::columns());
    emit AllParentsReady(ok, table);
}
