#pragma once

#include "api/RequestObject.h"

#include <QStringList>

// The devices of one bulk move and the site they all go to.
struct stDEVICE_BULK_OBJECT {
    QStringList DeviceIDs;
    int OrganisationID = 0;
    QString Organisation;
};

// Body of "/BulkDevice": {"DeviceObject": {"DeviceIDs", "Organisation", "OrganisationID"}, "Reason",
// "UserEmail"}; the UIDs in the order given.
class BulkDeviceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit BulkDeviceObject(QObject* parent = nullptr)
        : ChangeRequestObject(parent)
    {
    }

    void setDevices(const stDEVICE_BULK_OBJECT& devices) { bulkDevices = devices; }
    QString toJson() const;

private:
    stDEVICE_BULK_OBJECT bulkDevices;
};
