#pragma once

#include "api/WorkerForms.h"

// Deletes one user ("/DeleteUser"). The server refuses to delete the only member of a band (code 4)
// or the only recipient of a report (code 5) and names that band or report instead.
class DeleteUserWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteUserWorker(QObject* parent = nullptr);

signals:
    void UserDeleted(bool Status, QString message);
    void SoleUserInNotification(int notificationBandID, QString message);
    void SoleUserInService(int serviceGroupID, QString msg);

protected:
    bool handleResult(const ResultRecord& result) override;
};
