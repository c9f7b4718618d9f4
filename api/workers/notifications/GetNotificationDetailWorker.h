#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"

// The details of one band ("/GetNotificationDetail"); the body comes from GetNotificationDetailObject.
class GetNotificationDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetNotificationDetailWorker(QObject* parent = nullptr);
    // A worker without parent holding the body that asks for one band; the caller sends it.
    static GetNotificationDetailWorker* forBand(int notificationBandID);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

    // The band record of a detail reply's "NotificationDetails" object.
    static stNOTIF_OBJECT readNotification(const QJsonObject& details);

signals:
    void NotificationDetailsReady(bool Status, stNOTIF_OBJECT notification, QString msg);
};
