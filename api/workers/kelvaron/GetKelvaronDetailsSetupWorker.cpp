/*
 * Setup-device list: ListWorker gets the controller endpoint and SetupDevicesTable's layout, and
 * DetailsSetupReady carries the result.
 */
#include "api/workers/kelvaron/GetKelvaronDetailsSetupWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

GetKelvaronDetailsSetupWorker::GetKelvaronDetailsSetupWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetKelvaronSetupDevices"),
                 SetupDevicesTable::layout())
{
    reportTo(&GetKelvaronDetailsSetupWorker::DetailsSetupReady);
}
