/*
 * Reads a device's parameter list: on success info is narrowed to Info's "Parameters" value before
 * readList turns it into the emitted table.
 */
#include "api/workers/devices/GetDeviceParametersWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

#include <QJsonObject>

GetDeviceParametersWorker::GetDeviceParametersWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void GetDeviceParametersWorker::SendRequest()
{
    sendTo(QStringLiteral("/GetDeviceParameters"));
}

void GetDeviceParametersWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // An Info that is no object, or lacks the key, leaves info undefined.
    if (replySucceeded())
        info = info.toObject().value(QStringLiteral("Parameters"));
    const auto [ok, table] = readList(DeviceParametersTable::layout().columns);
    emit AllDeviceParametersReady(ok, table);
}
