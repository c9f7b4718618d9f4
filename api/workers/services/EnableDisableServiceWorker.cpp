/*
 * Posts "/EnableDisableReports" and builds its result with ReplyReaders' tables, keyed by
 * ServiceGroupID and the Report column.
 */
#include "api/workers/services/EnableDisableServiceWorker.h"

#include "api/ReplyReaders.h"

EnableDisableServiceWorker::EnableDisableServiceWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableServiceWorker::SendRequest()
{
    sendTo(QStringLiteral("/EnableDisableReports"));
}

void EnableDisableServiceWorker::ProcessReply(QString reply)
{
    // The base must process the reply first, because replySucceeded, message and info are read
    // after it.
    ManagementAPIWorker::ProcessReply(reply);
    if (!replySucceeded()) {
        emit EnableDisableDone(false, failureTable(message));
        return;
    }
    emit EnableDisableDone(
        true, notSwitchedTable(info, QStringLiteral("ServiceGroupID"), QStringLiteral("Report")));
}
