/*
 * Deletes a notification band through ChangeWorker, pairing "/DeleteNotification" with four result
 * codes and reporting through NotificationDeleted.
 */
#include "api/workers/notifications/DeleteNotificationWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    // Built once on first use; only code 0 is a success, and code 3 answers a band that does not
    // exist.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Notification(s) deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the notification.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The notification does not exist.")},
    };
    return codes;
}

} // namespace

DeleteNotificationWorker::DeleteNotificationWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteNotification"), deleteCodes())
{
    reportTo(&DeleteNotificationWorker::NotificationDeleted);
}
