#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Notifications page: every notification band, filtered by site.
class NotificationsWindow : public DisplayForm
{
    Q_OBJECT
public:
    NotificationsWindow(QWidget* parent, QString userEmail, QString jwt);
};
