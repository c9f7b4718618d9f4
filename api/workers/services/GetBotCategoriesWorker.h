/*
 * Declares the bot-category list worker and its signal, which carries the outcome and the table.
 */
#pragma once

#include "api/WorkerForms.h"

// The categories of bots (BotCategoriesTable).
class GetBotCategoriesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetBotCategoriesWorker(QObject* parent = nullptr);

signals:
    void AllBotCategoriesReady(bool status, TableData data);
};
