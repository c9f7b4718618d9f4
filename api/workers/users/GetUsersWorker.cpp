/*
 * Lists all users from "/GetUsers" through the users layout and reports them through
 * AllUsersReady, after adjustRows has shortened overlong site texts.
 */
#include "api/workers/users/GetUsersWorker.h"

#include "api/workers/users/UserTables.h"

GetUsersWorker::GetUsersWorker(QObject* parent, QString jwt)
    : ListWorker(parent, QStringLiteral("/GetUsers"), UsersTable::layout(), std::move(jwt))
{
    reportTo(&GetUsersWorker::AllUsersReady);
}

void GetUsersWorker::adjustRows(TableData& table) const
{
    // Found by the title "Sites", which the layout gives to the reply's "Organisations" field.
    const int sitesColumn = UsersTable::layout().column(u"Sites");
    // Row 0 is left as it is; only the rows after it are cut.
    for (qsizetype row = 1; row < table->size(); ++row) {
        QString& sites = (*table)[row][sitesColumn];
        // A 1200-character text becomes its first 1000 characters plus "...", 1003 in all.
        if (sites.size() > UsersTable::MaxSitesLength)
            sites = sites.left(UsersTable::MaxSitesLength) + QStringLiteral("...");
    }
}
