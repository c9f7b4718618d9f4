#pragma once

#include "api/WorkerForms.h"

// The list of all users (UsersTable), site texts cut to UsersTable::MaxSitesLength.
class GetUsersWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUsersWorker(QObject* parent = nullptr, QString jwt = QString());

signals:
    void AllUsersReady(bool status, TableData data);

protected:
    void adjustRows(TableData& table) const override;
};
