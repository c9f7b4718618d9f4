#pragma once

#include "api/WorkerForms.h"

// The loadshedding areas whose name or region matches a text; the body comes from
// LoadsheddingAreaSearchObject (LoadsheddingAreasTable).
class LoadsheddingAreaKelvaronWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit LoadsheddingAreaKelvaronWorker(QObject* parent = nullptr);

signals:
    void Loadsheddingarearetrieved(bool Status, TableData data);
};
