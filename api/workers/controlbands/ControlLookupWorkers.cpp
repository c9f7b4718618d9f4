/*
 * Wires each of the six lookup workers to its server path, its ControlLookupTables layout and the
 * signal it reports through. The three values are all that set one worker apart from another;
 * nothing else is set here.
 */
#include "api/workers/controlbands/ControlLookupWorkers.h"

#include "api/workers/controlbands/ControlBandTables.h"

// This path is /GetTemplateCommands, the one path here that does not follow the /GetControl naming
// of the others.
GetControlCommandsWorker::GetControlCommandsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetTemplateCommands"), ControlLookupTables::commands())
{
    // reportTo takes the signal as a member pointer; each signal in these workers has the same
    // (bool status, TableData data) shape.
    reportTo(&GetControlCommandsWorker::AllControlCommandsReady);
}

GetControlPeripheralsWorker::GetControlPeripheralsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlPeripherals"), ControlLookupTables::peripherals())
{
    reportTo(&GetControlPeripheralsWorker::AllControlPeriphReady);
}

GetControlScheduleTypesWorker::GetControlScheduleTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlScheduleTypes"), ControlLookupTables::scheduleTypes())
{
    reportTo(&GetControlScheduleTypesWorker::AllControlScheduleTypesReady);
}

GetControlTargetsWorker::GetControlTargetsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlTargets"), ControlLookupTables::targets())
{
    reportTo(&GetControlTargetsWorker::AllControlTargetsReady);
}

GetControlTriggersWorker::GetControlTriggersWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlTriggers"), ControlLookupTables::triggers())
{
    reportTo(&GetControlTriggersWorker::AllControlTriggersReady);
}

GetControlTypesWorker::GetControlTypesWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetControlTypes"), ControlLookupTables::types())
{
    reportTo(&GetControlTypesWorker::AllControlTypesReady);
}
