#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace ServicesTable {
enum Column { ServiceGroupID, GroupName, RunType, HourOfDayToRun, LastRunTime, SiteParent, IsEnabled };
const QList<TableColumn>& columns();
} // namespace ServicesTable

// The list of all scheduled reports (ServicesTable).
class GetServicesWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetServicesWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllServicesReady(bool status, TableData data);

private:
    QString jwt;
};
