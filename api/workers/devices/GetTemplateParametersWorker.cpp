/*
 * Template-parameter list: ListWorker gets the endpoint and TemplateParametersTable's layout, and
 * AllTemplateParamsReady carries the result.
 */
#include "api/workers/devices/GetTemplateParametersWorker.h"

#include "api/workers/devices/DeviceLookupTables.h"

GetTemplateParametersWorker::GetTemplateParametersWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetTemplateParameters"), TemplateParametersTable::layout())
{
    reportTo(&GetTemplateParametersWorker::AllTemplateParamsReady);
}
