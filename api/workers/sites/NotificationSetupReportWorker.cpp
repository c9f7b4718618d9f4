#include "api/workers/sites/NotificationSetupReportWorker.h"

NotificationSetupReportWorker::NotificationSetupReportWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void NotificationSetupReportWorker::SendRequest()
{
    sendTo(QStringLiteral("/ReportingController/NotificationSetupReport"));
}

void NotificationSetupReportWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    // The server's line of text travels in "Info" on success and in "Message" on failure.
    if (replySucceeded())
        emit NotificationSetupReport(true, info.toString());
    else
        emit NotificationSetupReport(false, message.toString());
}
