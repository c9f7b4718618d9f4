#include "Frontend/services/ServicesWindow.h"

#include "api/workers/services/GetServicesWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"

#include <QLabel>

ServicesWindow::ServicesWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetServicesWorker(this, this->jwt), &GetServicesWorker::AllServicesReady);
    entitiesWorker = new GetOrganisationsAndParentsWorker(this, this->jwt);
    useFilterWorker(entitiesWorker, &GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site/Parent"));
    stretchColumns(Stretch::EverySection);

    lblFilter()->setText(QStringLiteral("Filter by entity:"));
}

void ServicesWindow::requestListData()
{
    // The entity list comes with every load of the reports as well.
    DisplayForm::requestListData();
    entitiesWorker->SendRequest();
}
