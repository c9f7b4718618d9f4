/*
 * Binds the full band list to the /GetControlBands path and the ten-column ControlBandsTable
 * layout, and reports through AllControlBandsReady.
 */
#include "api/workers/controlbands/GetControlBandsWorker.h"

#include "api/workers/controlbands/ControlBandTables.h"

GetControlBandsWorker::GetControlBandsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlBands"), ControlBandsTable::layout())
{
    reportTo(&GetControlBandsWorker::AllControlBandsReady);
}
