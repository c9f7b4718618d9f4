#pragma once

#include "api/ManagementAPIWorker.h"

// Enables or disables reports ("/EnableDisableReports"); the body comes from EnableDisableServiceObject.
// Reports through the base's EnableDisableDone: on success one row holding a text for each report the
// server could not switch; on failure the server's message.
class EnableDisableServiceWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit EnableDisableServiceWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;
};
