#pragma once

#include "api/ManagementAPIWorker.h"

#include <QString>

// Creates ("/CreateOrganisation") or edits ("/EditOrganisation") a site or parent; both carry the token.
class AlterOrganisationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    AlterOrganisationWorker(QObject* parent, bool isEdit, QString jwt);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void OrganisationAltered(bool Status, QString message);

private:
    bool isEdit;
    QString jwt;
};
