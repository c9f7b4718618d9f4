#pragma once

#include "api/WorkerForms.h"

// The list of Kelvaron devices (KelvaronTable).
class GetKelvaronWorker : public ListWorker
{
    Q_OBJECT
public:
    GetKelvaronWorker(QObject* parent, QString jwt);

signals:
    void AllKelvaronReady(bool status, TableData data);
};
