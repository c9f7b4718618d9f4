/*
 * Sets up one worker for both creating and editing a dashboard group. The isEdit flag picks the
 * server path and the result-code table that maps the server's numeric reply to a success flag and
 * a message. The two tables differ only in codes 0 and 1. Each is built once, on first use, by
 * appending the shared codes to those two.
 */
#include "api/workers/dashboards/AlterDashboardGroupWorker.h"

namespace {

// Codes 2 to 11 read the same for a create and an edit; the texts are the server's, spelling included.
QList<ResultCode> withCommonCodes(QList<ResultCode> codes)
{
    // The list arrives by value, so appending here leaves the caller's list untouched. The result
    // holds 0 and 1 followed by 2 through 11.
    codes += {
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("Invalid organisation supplied.")},
        {5, false, QStringLiteral("A device within the group does not exist.")},
        {6, false, QStringLiteral("Invalid user supplied.")},
        {7, false, QStringLiteral("Devices must be unique within the group.")},
        {8, false, QStringLiteral("Users must be unique within the group.")},
        {9, false, QStringLiteral("Device positions must be unique within the group.")},
        {10, false, QStringLiteral("The dashboard group does not exist.")},
        {11, false, QStringLiteral("Nothing to be updated.")},
    };
    return codes;
}

const QList<ResultCode>& createCodes()
{
    // As a function-local static, each table is built at most once, and the reference handed to
    // ChangeWorker stays valid for the rest of the program.
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Dashboard group(s) created successfully.")},
        {1, false, QStringLiteral("Something went wrong creating the dashboard group.")},
    });
    return codes;
}

const QList<ResultCode>& editCodes()
{
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Dashboard group updated successfully.")},
        {1, false, QStringLiteral("Something went wrong updating the dashboard group.")},
    });
    return codes;
}

} // namespace

AlterDashboardGroupWorker::AlterDashboardGroupWorker(QObject* parent, bool isEdit)
    : ChangeWorker(parent,
                   isEdit ? QStringLiteral("/EditDashboardGroup") : QStringLiteral("/CreateDashboardGroup"),
                   isEdit ? editCodes() : createCodes())
    , isEdit(isEdit)
{
    // DashboardGroupAltered is named here as the signal that carries the outcome.
    reportTo(&AlterDashboardGroupWorker::DashboardGroupAltered);
}
