#pragma once

#include "api/WorkerForms.h"

// Creates ("/CreateDevice") or edits ("/EditDevice") a device; the body comes from AlterDeviceObject.
class AlterDeviceWorker : public ChangeWorker
{
    Q_OBJECT
public:
    AlterDeviceWorker(QObject* parent, bool isEdit);

signals:
    void DeviceAltered(bool Status, QString message);
};
