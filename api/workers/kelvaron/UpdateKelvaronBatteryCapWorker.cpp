/*
 * Posts the battery-capacity setting and, once the base has read the reply, emits only whether the
 * call succeeded.
 */
#include "api/workers/kelvaron/UpdateKelvaronBatteryCapWorker.h"

UpdateKelvaronBatteryCapWorker::UpdateKelvaronBatteryCapWorker(QObject* parent)
    : ManagementAPIWorker(parent)
{
}

void UpdateKelvaronBatteryCapWorker::SendRequest()
{
    sendTo(QStringLiteral("/KelvaronController/SetBatCapacitySetting"));
}

void UpdateKelvaronBatteryCapWorker::ProcessReply(QString reply)
{
    // The base must process the reply first, because replySucceeded is read after it.
    ManagementAPIWorker::ProcessReply(reply);
    emit BatteryCapacityReady(replySucceeded());
}
