#pragma once

#include "api/RequestObject.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"

#include <QString>

// Body of a device create or edit: {"UserEmail", "DeviceObject", "Reason"}. Only an edit sends each
// parameter's ParameterID (0 for a parameter added while editing); the record's names of type, versions,
// site and units are the server's to resolve and never go out.
class AlterDeviceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterDeviceObject(QObject* parent, bool isEdit);

    void setDevice(const stDEVICE_OBJECT& device) { this->device = device; }
    QString toJson() const;

private:
    bool isEdit;
    stDEVICE_OBJECT device;
};

struct stDEVICE_REQUEST_JSON_KEYS {
    const QString UserEmail = QStringLiteral("UserEmail");
    const QString DeviceObject = QStringLiteral("DeviceObject");
    const QString Reason = QStringLiteral("Reason");
};
