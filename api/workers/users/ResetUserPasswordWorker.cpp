/*
 * Posts a password reset to "/ResetUserPassword" and turns the server's result code into a status
 * and message, which are reported through PasswordReset.
 */
#include "api/workers/users/ResetUserPasswordWorker.h"

namespace {

// Codes 0 to 3, of which only 0 counts as success. The list is built once, on the first call, and
// every worker shares it.
const QList<ResultCode>& resetCodes()
{
    static const QList<ResultCode> codes{
        {0, true, QStringLiteral("Users password reset successfully.")},
        {1, false, QStringLiteral("Something went wrong resetting users password.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The user does not exist.")},
    };
    return codes;
}

} // namespace

ResetUserPasswordWorker::ResetUserPasswordWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/ResetUserPassword"), resetCodes())
{
    reportTo(&ResetUserPasswordWorker::PasswordReset);
}
