/*
 * Chooses, from the isEdit flag, either "/EditUser" or "/CreateUser" together with its result-code
 * table. It hands both to ChangeWorker without a token, and UserAltered carries the outcome.
 */
#include "api/workers/users/AlterUserWorker.h"

namespace {

// Codes 2 to 10 read the same for a create and an edit; the server's code-2 text ends in two stops.
QList<ResultCode> withCommonCodes(QList<ResultCode> codes)
{
    // The common codes are appended after the caller's codes 0 and 1, giving each list codes 0 to
    // 10 in order. Only code 0 is marked true.
    codes += {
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

const QList<ResultCode>& createCodes()
{
    // Built once on the first call and kept for the rest of the process's life.
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("User created successfully.")},
        {1, false, QStringLiteral("Something went wrong creating the user.")},
    });
    return codes;
}

const QList<ResultCode>& editCodes()
{
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("User updated successfully.")},
        {1, false, QStringLiteral("Something went wrong updating the user.")},
    });
    return codes;
}

} // namespace

// With isEdit left at its default of false, the worker creates a user. The create and edit tables
// are distinct statics, so the choice decides which messages come back.
AlterUserWorker::AlterUserWorker(QObject* parent, bool isEdit)
    : ChangeWorker(parent, isEdit ? QStringLiteral("/EditUser") : QStringLiteral("/CreateUser"),
                   isEdit ? editCodes() : createCodes())
{
    reportTo(&AlterUserWorker::UserAltered);
}
