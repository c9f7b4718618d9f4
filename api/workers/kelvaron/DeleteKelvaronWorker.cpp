#include "api/workers/kelvaron/DeleteKelvaronWorker.h"

namespace {

// Failures carry the server's message; successes are told by handleResult.
const QList<ResultCode> NoCodes;

} // namespace

DeleteKelvaronWorker::DeleteKelvaronWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/KelvaronController/DeleteKelvaron"), NoCodes)
{
    reportTo(&DeleteKelvaronWorker::KelvaronDeleted);
}

bool DeleteKelvaronWorker::handleResult(const ResultRecord&)
{
    emit KelvaronDeleted(true, QStringLiteral("Kelvaron device(s) deleted successfully."));
    return true;
}
