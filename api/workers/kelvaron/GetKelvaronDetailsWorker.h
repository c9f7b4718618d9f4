#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/kelvaron/stKELVARON_METADATA_OBJECT.h"

// The metadata of one Kelvaron device ("/KelvaronController/GetKelvaronDetails"); the body comes from
// GetKelvaronDetailObject.
class GetKelvaronDetailsWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetKelvaronDetailsWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void KelvaronDetailsReady(bool Status, stKELVARON_METADATA_OBJECT device, QString msg);
};
