#pragma once

#include "api/RequestObject.h"
#include "api/objects/notifications/stNOTIF_OBJECT.h"

// Body of a band create or edit: {"UserEmail", "NotificationObject", "Reason"}. The ids of the band,
// its zones and its severities go out only in an edit; names shown for display and the band's site,
// type name and state never go out.
class AlterNotificationsObject : public ChangeRequestObject
{
    Q_OBJECT
public:
    AlterNotificationsObject(QObject* parent, bool edit);

    void setNotification(const stNOTIF_OBJECT& notification) { Notification = notification; }
    QString toJson() const;

private:
    bool edit;
    stNOTIF_OBJECT Notification;
};
