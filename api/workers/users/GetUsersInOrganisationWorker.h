#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// Lists the users of one site with their names (SiteUsersTable); the body comes from GetUsersInOrganisationObject.
class GetUsersInOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetUsersInOrganisationWorker(QObject* parent = nullptr, QString jwt = QString());

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllUsersInOrgReady(bool status, TableData data);

private:
    QString jwt;
};
