#pragma once

#include "api/ManagementAPIWorker.h"
#include "api/objects/services/stSERV_OBJECT.h"

#include <QString>

// The record of one report with its recipients and attachments ("/GetReportDetails"); the body comes
// from GetServiceDetailObject. The signal's name is spelled as the pages connect to it.
class GetServiceDetailWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit GetServiceDetailWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

    // The report in Info.ReportDetails: members of another type read as 0, empty or false; lists
    // keep the reply's order; LastRunTime and an attachment's IsEnabled are never read.
    static stSERV_OBJECT readReport(const QJsonObject& details);

signals:
    void ServcieDetailsReady(bool Status, stSERV_OBJECT service, QString msg);
};
