/*
 * Inverter-type list: ListWorker gets the controller endpoint and InverterTypesTable's layout, and
 * AllInverterTypesReady carries the result.
 */
#include "api/workers/kelvaron/GetKelvaronInverterTypesWorker.h"

#include "api/workers/kelvaron/KelvaronLookupTables.h"

GetKelvaronInverterTypesWorker::GetKelvaronInverterTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/KelvaronController/GetInverterTypes"), InverterTypesTable::layout())
{
    reportTo(&GetKelvaronInverterTypesWorker::AllInverterTypesReady);
}
