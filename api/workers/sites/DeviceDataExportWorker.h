#pragma once

#include "api/ManagementAPIWorker.h"

#include <QString>

// The e-mailed export of one device's recorded data; the body comes from DeviceDataExportObject.
class DeviceDataExportWorker : public ManagementAPIWorker
{
    Q_OBJECT
public:
    explicit DeviceDataExportWorker(QObject* parent = nullptr);

    void SendRequest() override;
    void ProcessReply(QString reply) override;

signals:
    void DeviceDataExported(bool Status, QString message);
};
