#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// The list of parent organisations (ParentsTable).
class GetParentsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    GetParentsWorker(QObject* parent, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllParentsReady(bool status, TableData data);

private:
    QString jwt;
};
