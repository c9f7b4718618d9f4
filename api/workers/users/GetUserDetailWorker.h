#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/users/stUSR_OBJECT.h"

#include <QString>

// The detail of one user with its sites and roles; the body comes from GetUserDetailObject.
class GetUserDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetUserDetailWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void UserDetailsReady(bool Status, stUSR_OBJECT user, QString msg);
};
