#pragma once

#include "api/RequestObject.h"

#include <QList>

// Body of a band enable/disable: {"NotificationBandIDs", "UserEmail"}, and "Reason" only when one is
// given.
class EnableDisableNotificationObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    explicit EnableDisableNotificationObject(QObject* parent = nullptr);

    void addNotificationBandID(int id) { NotificationBandIDs.append(id); }
    QString toJson() const;

private:
    QList<int> NotificationBandIDs;
};
