#pragma once

#include "api/WorkerForms.h"

// Deletes one notification band ("/DeleteNotification"); the body comes from DeleteNotificationObject.
class DeleteNotificationWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteNotificationWorker(QObject* parent = nullptr);

signals:
    void NotificationDeleted(bool Status, QString message);
};
