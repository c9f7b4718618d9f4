#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/sites/stORG_OBJECT.h"

#include <QString>

// The detail of one site or parent; the body comes from GetOrganisationDetailObject.
class GetOrganisationDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetOrganisationDetailWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    // The name's spelling is what every listener connects to.
    void OrgainisationDetailsReady(bool Status, stORG_OBJECT organisation, QString msg);
};
