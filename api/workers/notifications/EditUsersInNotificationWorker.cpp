/*
 * Adds users to a notification band or removes them from it through ChangeWorker; the flag picks
 * the path and one of two code tables built from one template. Statuses 4 and 5 have no entry in
 * either table, which holds only codes 0 to 3, so handleResult answers them with its own signals.
 */
#include "api/workers/notifications/EditUsersInNotificationWorker.h"

namespace {

// The three words fill the texts of codes 0 and 1; for example, "added", "adding" and "to" give
// "User(s) successfully added to user." and "Something went wrong adding the user to the
// notification."
QList<ResultCode> codesFor(const QString& participle, const QString& gerund, const QString& preposition)
{
    return {
        {0, true,
         QStringLiteral("User(s) successfully ") + participle + ' ' + preposition + QStringLiteral(" user.")},
        {1, false,
         QStringLiteral("Something went wrong ") + gerund + QStringLiteral(" the user ") + preposition +
             QStringLiteral(" the notification.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The user does not exist.")},
    };
}

const QList<ResultCode>& addingCodes()
{
    // Static, so it is built once on first use and shared by every adding worker.
    static const QList<ResultCode> codes =
        codesFor(QStringLiteral("added"), QStringLiteral("adding"), QStringLiteral("to"));
    return codes;
}

const QList<ResultCode>& removingCodes()
{
    static const QList<ResultCode> codes =
        codesFor(QStringLiteral("removed"), QStringLiteral("removing"), QStringLiteral("from"));
    return codes;
}

} // namespace

EditUsersInNotificationWorker::EditUsersInNotificationWorker(QObject* parent, bool adding)
    : ChangeWorker(parent,
                   adding
                       ? QStringLiteral("/AddUsersToNotificationController/AddUsersToNotification")
                       : QStringLiteral("/RemoveUsersFromNotificationController/RemoveUsersFromNotification"),
                   adding ? addingCodes() : removingCodes())
{
    reportTo(&EditUsersInNotificationWorker::UsersAddorRemoved);
}

bool EditUsersInNotificationWorker::handleResult(const ResultRecord& result)
{
    // For status 4, the record's ItemID goes out as the band ID, and the server's description is
    // followed by a question about deleting the band.
    if (result.Status == 4) {
        emit SoleUserInNotification(result.ItemID,
                                    result.ItemDescription +
                                        QStringLiteral("\n\rDo you also want to delete this notification?"));
        return true;
    }
    if (result.Status == 5) {
        // The server's text follows the band's description directly.
        emit UsersAddorRemoved(false,
                               result.ItemDescription + QStringLiteral("The notification does not exist?"));
        return true;
    }
    // Any other status returns false, which leaves it to the caller of handleResult.
    return false;
}
