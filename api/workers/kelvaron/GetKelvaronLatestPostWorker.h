#pragma once

#include "api/WorkerForms.h"

// The latest settings post of one device; the body comes from GetKelvaronLatestPostObject
// (KelvaronLatestPostTable).
class GetKelvaronLatestPostWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronLatestPostWorker(QObject* parent = nullptr);

signals:
    void LatestPostReady(bool status, TableData data);
};
