/*
 * Creates or updates Kelvaron metadata: the constructor chooses the endpoint by isEdit and keeps
 * the flag, which handleResult then uses to word its success message.
 */
#include "api/workers/kelvaron/AlterKelvaronWorker.h"

namespace {

// Failures carry the server's message; successes are told by handleResult.
const QList<ResultCode> NoCodes;

} // namespace

AlterKelvaronWorker::AlterKelvaronWorker(QObject* parent, bool isEdit)
    : ChangeWorker(parent,
                   isEdit ? QStringLiteral("/KelvaronController/UpdateKelvaronMetaData")
                          : QStringLiteral("/KelvaronController/CreateKelvaronMetaData"),
                   NoCodes)
    , isEdit(isEdit)
{
    reportTo(&AlterKelvaronWorker::KelvaronAlter);
}

// The result record is not read; every call emits success and returns true.
bool AlterKelvaronWorker::handleResult(const ResultRecord&)
{
    emit KelvaronAlter(true, isEdit ? QStringLiteral("Kelvaron data successfully updated.")
                                    : QStringLiteral("Kelvaron data successfully created."));
    return true;
}
