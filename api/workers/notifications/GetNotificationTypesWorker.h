#pragma once

#include "api/WorkerForms.h"

// The notification types (NotificationTypesTable); every band page takes records 1 to 3 as its three
// type slots.
class GetNotificationTypesWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetNotificationTypesWorker(QObject* parent = nullptr);

signals:
    void AllNotificationTypesReady(bool status, TableData data);
};
