#pragma once

#include "api/WorkerForms.h"

// Adds users to a band or removes them from it; the flag, fixed at construction, picks the path and the
// words of the result texts. Code 4 means the removal would leave the band without users.
class EditUsersInNotificationWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit EditUsersInNotificationWorker(QObject* parent = nullptr, bool adding = false);

signals:
    void UsersAddorRemoved(bool Status, QString msg);
    void SoleUserInNotification(int notificationBandID, QString message);

protected:
    bool handleResult(const ResultRecord& result) override;
};
