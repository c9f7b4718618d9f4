#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// Every parent and site with its parent link (EntitiesTable).
class GetOrganisationsAndParentsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetOrganisationsAndParentsWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllOrganisationsAndParentsReady(bool status, TableData data);

private:
    QString jwt;
};
