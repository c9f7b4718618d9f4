#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/dashboards/stDASH_OBJECT.h"

#include <QString>

// The detail of one dashboard group with its devices and users; the body comes from
// GetDashboardGroupDetailObject.
class GetDashboardGroupDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetDashboardGroupDetailWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void DashboardGroupDetailsReady(bool Status, stDASH_OBJECT group, QString msg);
};
