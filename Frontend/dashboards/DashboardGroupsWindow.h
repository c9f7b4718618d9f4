#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Dashboards page: every dashboard group, filtered by site.
class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT
public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);
};
