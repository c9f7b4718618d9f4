#pragma once

#include "api/WorkerForms.h"

// The latest post of each parameter of one device (LatestPostTable); the body comes from
// GetDeviceLatestPostObject.
class GetDeviceLatestPostWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetDeviceLatestPostWorker(QObject* parent = nullptr);

signals:
    void LatestPostReady(bool status, TableData data);
};
