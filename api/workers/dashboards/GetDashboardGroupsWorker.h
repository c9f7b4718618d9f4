#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/ReplyReaders.h"
#include "api/TableData.h"

#include <QList>
#include <QString>

namespace DashboardGroupsTable {
enum Column { DashboardGroupID, Name, Site, ContactPerson, TotalDevices, TotalUsers, IsMain, IsEnabled };
const QList<TableColumn>& columns();
} // namespace DashboardGroupsTable

// The list of all dashboard groups (DashboardGroupsTable).
class GetDashboardGroupsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetDashboardGroupsWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllDashboardGroupsReady(bool status, TableData data);

private:
    QString jwt;
};
