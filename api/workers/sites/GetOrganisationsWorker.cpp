#include "api/workers/sites/GetOrganisationsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetOrganisationsWorker::GetOrganisationsWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetOrganisationsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetOrganisations"), jwt);
}

void GetOrganisationsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(OrganisationsTable::columns());
    emit AllOrganisationsReady(ok, table);
}
