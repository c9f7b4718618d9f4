/*
 * Pairs "/DeleteUser" with four result codes, 0 to 3, and reports through UserDeleted.
 * handleResult takes statuses 4 and 5 itself. For each, it emits a separate signal that names the
 * blocking band or report and asks whether to delete it too.
 */
#include "api/workers/users/DeleteUserWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("User(s) deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the user.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The user does not exist.")},
    };
    return codes;
}

} // namespace

DeleteUserWorker::DeleteUserWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteUser"), deleteCodes())
{
    reportTo(&DeleteUserWorker::UserDeleted);
}

// Returns true only for statuses 4 and 5, after emitting the matching signal with ItemID and with
// ItemDescription followed by a question joined by "\n\r". Every other status returns false.
bool DeleteUserWorker::handleResult(const ResultRecord& result)
{
    if (result.Status == 4) {
        emit SoleUserInNotification(result.ItemID,
                                    result.ItemDescription +
                                        QStringLiteral("\n\rDo you also want to delete this notification?"));
        return true;
    }
    if (result.Status == 5) {
        emit SoleUserInService(result.ItemID,
                               result.ItemDescription +
                                   QStringLiteral("\n\rDo you also want to delete this report?"));
        return true;
    }
    return false;
}
