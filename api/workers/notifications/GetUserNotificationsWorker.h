#pragma once

#include "api/WorkerForms.h"

// The bands of one user (UserNotificationsTable); the body comes from GetUserNotificationsObject.
class GetUserNotificationsWorker : public ListWorker
{
    Q_OBJECT
public:
    explicit GetUserNotificationsWorker(QObject* parent = nullptr);

signals:
    void UserNotificationsReady(bool status, TableData data);
};
