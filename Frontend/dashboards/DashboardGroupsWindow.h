#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

class GetDashboardGroupsWorker;

// The Dashboards page: every dashboard group, filtered by site.
class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT
public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);
    ~DashboardGroupsWindow() override;

    void requestListData() override;
    void listDataReady(bool status, TableData data) override;
    void disableItemButtons() override;
    void closeActionPage() override;
    void finishAction() override;

private:
    GetDashboardGroupsWorker* groupsWorker = nullptr;
};
