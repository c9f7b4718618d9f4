#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// Lists the users of one site with e-mail, sites and the several-sites flag (SiteUserDetailsTable); the body comes from GetUsersDetailsInOrganisationObject.
class GetUsersDetailsInOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetUsersDetailsInOrganisationWorker(QObject* parent = nullptr, QString jwt = QString());

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllUsersReady(bool status, TableData data);

private:
    QString jwt;
};
