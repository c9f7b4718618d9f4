#include "Frontend/dashboards/DashboardGroupsWindow.h"

#include "api/workers/dashboards/GetDashboardGroupsWorker.h"

DashboardGroupsWindow::DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetDashboardGroupsWorker(this, this->jwt),
                  &GetDashboardGroupsWorker::AllDashboardGroupsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance, ItemButton::EnableDisable});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);
}
