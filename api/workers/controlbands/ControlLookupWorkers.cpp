#include "api/workers/controlbands/ControlLookupWorkers.h"

namespace {

TableLayout idAndName(const char* idKey, const char* nameKey)
{
    return TableLayout{
        {{QString::fromLatin1(idKey), CellKind::Integer32}, {QString::fromLatin1(nameKey), CellKind::Text}}};
}

} // namespace

namespace ControlLookupTables {

const TableLayout& commands()
{
    static const TableLayout layout = idAndName("ControlCommandID", "ControlCommand");
    return layout;
}
const TableLayout& peripherals()
{
    static const TableLayout layout = idAndName("ControlPeripheralID", "Peripheral");
    return layout;
}
const TableLayout& scheduleTypes()
{
    static const TableLayout layout = idAndName("ScheduleTypeID", "ScheduleType");
    return layout;
}
const TableLayout& targets()
{
    static const TableLayout layout = idAndName("ControlTargetID", "ControlTarget");
    return layout;
}
const TableLayout& triggers()
{
    static const TableLayout layout = idAndName("TriggerTypeID", "TriggerType");
    return layout;
}
const TableLayout& types()
{
    static const TableLayout layout = idAndName("ControlTypeID", "ControlType");
    return layout;
}

} // namespace ControlLookupTables

GetControlCommandsWorker::GetControlCommandsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetTemplateCommands"), ControlLookupTables::commands())
{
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
