#pragma once

#include "api/WorkerForms.h"

// The list of all notification bands (NotificationsTable).
class GetNotificationsWorker : public ListWorker
{
    Q_OBJECT
public:
    GetNotificationsWorker(QObject* parent, QString jwt);

signals:
    void AllNotificationsReady(bool status, TableData data);
};
