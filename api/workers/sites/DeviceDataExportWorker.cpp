#include "api/workers/sites/DeviceDataExportWorker.h"

DeviceDataExportWorker::DeviceDataExportWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void DeviceDataExportWorker::SendRequest()
{
    sendTo(QStringLiteral("/ReportingController/DeviceDataExport"));
}

void DeviceDataExportWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // The server's line of text travels in "Info" on success and in "Message" on failure.
    if (replySucceeded())
        emit DeviceDataExported(true, info.toString());
    else
        emit DeviceDataExported(false, message.toString());
}
