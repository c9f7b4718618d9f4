#pragma once

#include "api/WorkerForms.h"

// Creates a band ("/CreateNotification") or edits one ("/EditNotification"); the flag, fixed at
// construction, picks the path and the texts of codes 0 and 1. The body comes from
// AlterNotificationsObject built with the same flag.
class AlterNotificationWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit AlterNotificationWorker(QObject* parent = nullptr, bool edit = false);

signals:
    void NotificationAltered(bool Status, QString message);
};
