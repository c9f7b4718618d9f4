#pragma once

#include "api/WorkerForms.h"

// Deletes one device ("/DeleteDevice"); the body comes from DeleteDeviceObject. The server refuses to
// delete the only device of a band, a data plot, an attachment or a report (codes 4 to 7) and names
// that item instead.
class DeleteDeviceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    explicit DeleteDeviceWorker(QObject* parent = nullptr);

signals:
    void DeviceDeleted(bool Status, QString message);
    void SoleDeviceInNotification(int notificationBandID, QString message);
    void SoleDeviceInPlot(int dataPlotID, QString msg);
    void SoleDeviceInService(int serviceID, QString msg);
    void SoleDeviceInServiceGroup(int serviceGroupID, QString msg);

protected:
    bool handleResult(const ResultRecord& result) override;
};
