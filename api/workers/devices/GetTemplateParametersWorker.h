#pragma once

#include "api/WorkerForms.h"

// The template parameters of one software version (TemplateParametersTable); the body comes from
// GetTemplateParametersObject.
class GetTemplateParametersWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetTemplateParametersWorker(QObject* parent = nullptr);

signals:
    void AllTemplateParamsReady(bool status, TableData data);
};
