#pragma once

#include "api/WorkerForms.h"

// The list of parent organisations (ParentsTable).
class GetParentsWorker : public ListWorker
{
    Q_OBJECT
public:
    GetParentsWorker(QObject* parent, QString jwt);

signals:
    void AllParentsReady(bool status, TableData data);
};
