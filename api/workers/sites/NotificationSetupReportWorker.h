#pragma once

#include "api/ManagementAPIWorker.h"

#include <QString>

// The notification setup report of one site or parent; the body comes from NotificationSetupReportObject.
class NotificationSetupReportWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit NotificationSetupReportWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void NotificationSetupReport(bool Status, QString message);
};
