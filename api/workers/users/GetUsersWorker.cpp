#include "api/workers/users/GetUsersWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersWorker::GetUsersWorker(QObject* parent, QString jwt)
    : ManagementAPIWorker(parent)
    , jwt(std::move(jwt))
{
}

void GetUsersWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetUsers"), jwt);
}

void GetUsersWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    const auto [ok, table] = readList(UsersTable::columns());
    if (ok) {
        for (qsizetype row = 1; row < table->size(); ++row) {
            QString& sites = (*table)[row][UsersTable::Sites];
            if (sites.size() > UsersTable::MaxSitesLength)
                sites = sites.left(UsersTable::MaxSitesLength) + QStringLiteral("...");
        }
    }
    emit AllUsersReady(ok, table);
}
