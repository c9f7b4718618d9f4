#pragma once

#include "api/WorkerForms.h"

// Deletes one data plot ("/DeleteDataPlot"); the body comes from DeleteDataPlotObject.
class DeleteDataPlotWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteDataPlotWorker(QObject* parent = nullptr);

signals:
    void DataPlotDeleted(bool Status, QString message);
};
