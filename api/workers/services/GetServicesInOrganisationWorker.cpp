#include "api/workers/services/GetServicesInOrganisationWorker.h"

#include <utility>

const QList<TableColumn>& SiteServicesTable::columns()
{
    static const QList<TableColumn> layout{
        {QStringLiteral("ServiceGroupID"), CellKind::Integer},
        {QStringLiteral("GroupName"), CellKind::Text},
        {QStringLiteral("RunType"), CellKind::Text},
        {QStringLiteral("LastRunTime"), CellKind::Text},
        {QStringLiteral("IsEnabled"), CellKind::Boolean},
    };
    return layout;
}

GetServicesInOrganisationWorker::GetServicesInOrganisationWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetServicesInOrganisationWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetReportsInOrganisation"), jwt);
}

void GetServicesInOrganisationWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(SiteServicesTable::columns());
    emit AllServicesReady(ok, table);
}
