#pragma once

#include "api/ManagementAPIWorker.h"

// Enables or disables Kelvaron devices ("/KelvaronController/EnableDisableKelvaron"); the body comes
// from EnableDisableKelvaronObject. Reports through the base's EnableDisableDone: an empty table on
// success, the server's message on failure.
class EnableDisableKelvaronWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit EnableDisableKelvaronWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;
};
