#pragma once

#include "api/WorkerForms.h"

// The software versions of one hardware version (SoftwareVersionsTable); the body comes from
// GetSoftwareVersionsObject.
class GetSoftwareVersionsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetSoftwareVersionsWorker(QObject* parent = nullptr);

signals:
    void AllSoftwareVerReady(bool status, TableData data);
};
