#pragma once

#include "api/WorkerForms.h"

// The bots of one category (BotsTable); the body comes from GetBotsInCategoryObject.
class GetBotsInCategoryWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetBotsInCategoryWorker(QObject* parent = nullptr);

signals:
    void AllBotsInCategoryReady(bool status, TableData data);
};
