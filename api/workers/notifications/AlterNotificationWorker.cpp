/*
 * Builds the result-code tables for creating and editing notification bands, and hands the chosen
 * path and table to ChangeWorker, which reports through NotificationAltered. Both tables come from
 * one helper, so only the texts of codes 0 and 1 differ between them.
 */
#include "api/workers/notifications/AlterNotificationWorker.h"

namespace {

// Codes 2 to 13 read the same for a create and an edit.
QList<ResultCode> codesFor(const QString& success, const QString& failure)
{
    // Code 0 is the only entry marked as a success; every other code carries false with a fixed
    // text.
    return {
        {0, true, success},
        {1, false, failure},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("All severities must have users linked.")},
        {5, false, QStringLiteral("Invalid user supplied.")},
        {6, false, QStringLiteral("Invalid parameter supplied.")},
        {7, false, QStringLiteral("Severity names must be unique.")},
        {8, false, QStringLiteral("Users within a severity must be unique.")},
        {9, false, QStringLiteral("Levels of severities must be unique.")},
        {10, false, QStringLiteral("A final severity must be supplied.")},
        {11, false,
         QStringLiteral("A severity level that is not the final severity cannot have a Count Before Next "
                        "Severity = 0.")},
        {12, false, QStringLiteral("The notification does not exist.")},
        {13, false, QStringLiteral("Nothing to be updated.")},
    };
}

const QList<ResultCode>& createCodes()
{
    // A function-local static is built on the first call and kept until the program ends, so the
    // returned reference stays valid for every worker that takes it.
    static const QList<ResultCode> codes =
        codesFor(QStringLiteral("Notification(s) created successfully."),
                 QStringLiteral("Something went wrong creating the notification."));
    return codes;
}

const QList<ResultCode>& editCodes()
{
    // Built the same way as the create table, but with the edit texts.
    static const QList<ResultCode> codes =
        codesFor(QStringLiteral("Notification updated successfully."),
                 QStringLiteral("Something went wrong updating the notification."));
    return codes;
}

} // namespace

// For example, edit = true gives "/EditNotification" with code 0 reading "Notification updated
// successfully."; false gives the create path and texts.
AlterNotificationWorker::AlterNotificationWorker(QObject* parent, bool edit)
    : ChangeWorker(parent, edit ? QStringLiteral("/EditNotification") : QStringLiteral("/CreateNotification"),
                   edit ? editCodes() : createCodes())
{
    reportTo(&AlterNotificationWorker::NotificationAltered);
}
