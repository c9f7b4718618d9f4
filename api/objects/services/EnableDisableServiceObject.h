#pragma once

#include "api/RequestObject.h"

#include <QList>

// Body of a report enable/disable: {"ServiceGroupIDs", "UserEmail"}, and "Reason" only when one is
// given. The body carries no direction: the server switches each report over.
class EnableDisableServiceObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit EnableDisableServiceObject(QObject* parent = nullptr);

    void addServiceGroupID(int id) { ServiceGroupIDs.append(id); }
    QString toJson() const;

private:
    QList<int> ServiceGroupIDs;
};
