/*
 * Sends the enable/disable request; ProcessReply lets the base read the envelope first, then emits
 * exactly one EnableDisableDone, for success or failure.
 */
#include "api/workers/kelvaron/EnableDisableKelvaronWorker.h"

EnableDisableKelvaronWorker::EnableDisableKelvaronWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void EnableDisableKelvaronWorker::SendRequest()
{
    sendTo(QStringLiteral("/KelvaronController/EnableDisableKelvaron"));
}

void EnableDisableKelvaronWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (replySucceeded())
        emit EnableDisableDone(true, makeTable());
    else
        emit EnableDisableDone(false, failureTable(message));
}
