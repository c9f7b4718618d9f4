#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"

#include "api/workers/sites/OrganisationTables.h"

GetOrganisationsAndParentsWorker::GetOrganisationsAndParentsWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetOrganisationsAndParentsWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetOrganisationsAndParents"), jwt);
}

void GetOrganisationsAndParentsWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(EntitiesTable::columns());
    emit AllOrganisationsAndParentsReady(ok, table);
}
