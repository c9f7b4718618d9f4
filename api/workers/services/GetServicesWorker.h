#pragma once

#include "api/WorkerForms.h"

// The list of all scheduled reports (ServicesTable).
class GetServicesWorker : public ListWorker
{
    Q_OBJECT
public:
    GetServicesWorker(QObject* parent, QString jwt);

signals:
    void AllServicesReady(bool status, TableData data);
};
