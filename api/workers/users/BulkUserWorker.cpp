/*
 * Pairs "/BulkUsers" with its own result-code table, passes no token, and reports through
 * UsersUpdated the outcome of adding sites to several users.
 */
#include "api/workers/users/BulkUserWorker.h"

namespace {

// Codes 2 to 10 read as those of a user create or edit; the code-2 text ends in two stops.
const QList<ResultCode>& bulkCodes()
{
    // The table is written out in full rather than built with a shared helper. Codes 2 to 10 here
    // and in AlterUserWorker must therefore be edited separately to stay alike, and only code 0 is
    // marked true.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Site(s) successfully added to user(s).")},
        {1, false, QStringLiteral("Something went wrong adding the site(s) the user.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI..")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("Enter a valid email address.")},
        {5, false, QStringLiteral("Enter the phone number in format the format starting with 0xx.")},
        {6, false, QStringLiteral("Organisation(s) does not exist.")},
        {7, false, QStringLiteral("User role(s) does not exist.")},
        {8, false, QStringLiteral("The user allready exist.")},
        {9, false, QStringLiteral("The user does not exist.")},
        {10, false, QStringLiteral("Nothing to be updated.")},
    };
    return codes;
}

} // namespace

BulkUserWorker::BulkUserWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/BulkUsers"), bulkCodes())
{
    reportTo(&BulkUserWorker::UsersUpdated);
}
