#include "api/workers/devices/GetDeviceLatestPostWorker.h"

#include "api/workers/devices/DevicePostTables.h"

// Reads "/GetDeviceLatestPost" into the LatestPostTable layout through ListWorker and reports
// through LatestPostReady.
GetDeviceLatestPostWorker::GetDeviceLatestPostWorker(QObject* parent)
    : ListWorker(parent, QStringLiteral("/GetDeviceLatestPost"), LatestPostTable::layout())
{
    reportTo(&GetDeviceLatestPostWorker::LatestPostReady);
}
