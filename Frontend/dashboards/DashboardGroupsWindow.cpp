#include "Frontend/dashboards/DashboardGroupsWindow.h"

#include "api/workers/dashboards/DashboardTables.h"
#include "api/workers/dashboards/GetDashboardGroupsWorker.h"

#include <QHeaderView>
#include <QTableView>

DashboardGroupsWindow::DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    groupsWorker = new GetDashboardGroupsWorker(this, this->jwt);
    connect(groupsWorker, &GetDashboardGroupsWorker::AllDashboardGroupsReady, this,
            &DashboardGroupsWindow::listDataReady);
    connect(groupsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);
    connect(this, &DisplayForm::MainButtonPressed, this, &DashboardGroupsWindow::closeActionPage);

    filterColumn = DashboardGroupsTable::layout().column(u"Site");
}

DashboardGroupsWindow::~DashboardGroupsWindow()
{
    delete groupsWorker;
}

void DashboardGroupsWindow::requestListData()
{
    groupsWorker->SendRequest();
}

void DashboardGroupsWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void DashboardGroupsWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
    btnDisplayFormEnableDisable()->hide();
}

void DashboardGroupsWindow::closeActionPage()
{
    removeFormPages();
}

void DashboardGroupsWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
