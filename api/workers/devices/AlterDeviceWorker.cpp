/*
 * Sets up one worker for creating or editing a device. The isEdit flag picks both the path and the
 * result-code table. The two tables share codes 2 to 7 and differ only in the texts of codes 0 and
 * 1. Each table is a function-local static built on its first call.
 */
#include "api/workers/devices/AlterDeviceWorker.h"

namespace {

// Codes 2 to 7 read the same for a create and an edit.
QList<ResultCode> withCommonCodes(QList<ResultCode> codes)
{
    // Appends to the by-value copy, so each final table reads 0, 1, then 2 to 7.
    codes += {
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("No special characters are allowed.")},
        {4, false, QStringLiteral("The UID allready exists in the database.")},
        {5, false, QStringLiteral("The serial number allready exists in the database.")},
        {6, false, QStringLiteral("The device being updated does not exist in the database.")},
        {7, false, QStringLiteral("Nothing to be updated.")},
    };
    return codes;
}

const QList<ResultCode>& createCodes()
{
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Device created successfully.")},
        {1, false, QStringLiteral("Something went wrong creating the device.")},
    });
    return codes;
}

const QList<ResultCode>& editCodes()
{
    static const QList<ResultCode> codes = withCommonCodes({
        {0, true, QStringLiteral("Device updated successfully.")},
        {1, false, QStringLiteral("Something went wrong updating the device.")},
    });
    return codes;
}

} // namespace

// Unlike the dashboard-group worker, this one does not store isEdit; the flag matters only at
// construction.
AlterDeviceWorker::AlterDeviceWorker(QObject* parent, bool isEdit)
    : ChangeWorker(parent, isEdit ? QStringLiteral("/EditDevice") : QStringLiteral("/CreateDevice"),
                   isEdit ? editCodes() : createCodes())
{
    reportTo(&AlterDeviceWorker::DeviceAltered);
}
