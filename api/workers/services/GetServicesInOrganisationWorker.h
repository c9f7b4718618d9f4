#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace SiteServicesTable {
enum Column { ServiceGroupID, GroupName, RunType, LastRunTime, IsEnabled };
const QList<TableColumn>& columns();
} // namespace SiteServicesTable

// The reports of one site or parent (SiteServicesTable); the body comes from GetServicesInOrganisationObject.
class GetServicesInOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetServicesInOrganisationWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllServicesReady(bool status, TableData data);

private:
    QString jwt;
};
