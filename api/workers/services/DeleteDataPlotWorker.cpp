/*
 * Deletes one data plot through ChangeWorker, pairing "/DeleteDataPlot" with four result codes and
 * reporting through DataPlotDeleted.
 */
#include "api/workers/services/DeleteDataPlotWorker.h"

namespace {

const QList<ResultCode>& deleteCodes()
{
    // A static built on first use; code 0 is the only success, and code 3 answers a plot that does
    // not exist.
    static const QList<ResultCode> codes = {
        {0, true, QStringLiteral("Data Plot deleted successfully.")},
        {1, false, QStringLiteral("Something went wrong deleting the data plot.")},
        {2, false, QStringLiteral("Not all required fields were recevied by the ManagementAPI.")},
        {3, false, QStringLiteral("The plot does not exist.")},
    };
    return codes;
}

} // namespace

DeleteDataPlotWorker::DeleteDataPlotWorker(QObject* parent)
    : ChangeWorker(parent, QStringLiteral("/DeleteDataPlot"), deleteCodes())
{
    reportTo(&DeleteDataPlotWorker::DataPlotDeleted);
}
