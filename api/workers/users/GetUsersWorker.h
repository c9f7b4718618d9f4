#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/TableData.h"

#include <QString>

// The list of all users (UsersTable).
class GetUsersWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetUsersWorker(QObject* parent = nullptr, QString jwt = QString());

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void AllUsersReady(bool status, TableData data);

private:
    QString jwt;
};
