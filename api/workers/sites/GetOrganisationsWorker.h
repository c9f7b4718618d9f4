#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// The site list (OrganisationsTable).
class GetOrganisationsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetOrganisationsWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllOrganisationsReady(bool status, TableData data);

private:
    QString jwt;
};
