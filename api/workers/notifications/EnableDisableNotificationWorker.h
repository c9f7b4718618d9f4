#pragma once

#include "api/ManagementAPIWorker.h"

// Enables or disables bands ("/EnableDisableNotifications"); the body comes from
// EnableDisableNotificationObject. Reports through the base's EnableDisableDone: on success one row
// holding a text for every band the server could not switch (empty when it switched them all), on
// failure the server's message.
class EnableDisableNotificationWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit EnableDisableNotificationWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;
};
