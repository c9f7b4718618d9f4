/*
 * Latest posts of a parameter: the controller endpoint and ParameterPostsTable's layout go to
 * ListWorker, and ParamPostReady carries the result.
 */
#include "api/workers/devices/GetParameterLatestPostsWorker.h"

#include "api/workers/devices/DevicePostTables.h"

GetParameterLatestPostsWorker::GetParameterLatestPostsWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetParameterLatestPostController/GetParameterLatestPost"),
                 ParameterPostsTable::layout())
{
    reportTo(&GetParameterLatestPostsWorker::ParamPostReady);
}
