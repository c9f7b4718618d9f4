#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Devices page: the devices of the signed-in user's sites, filtered by site. The UID column stays
// visible here.
class DevicesWindow : public DisplayForm
{
    Q_OBJECT
public:
    DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

private:
    bool isAdmin = false;
};
