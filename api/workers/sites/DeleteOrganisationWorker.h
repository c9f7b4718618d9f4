#pragma once

#include "api/ManagementAPIWorker.h"

#include <QString>

// Deletes one site or parent; the body comes from DeleteOrganisationObject.
class DeleteOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit DeleteOrganisationWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void OrganisationDeleted(bool Status, QString message);
};
