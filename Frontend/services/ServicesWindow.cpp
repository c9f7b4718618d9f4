#include "Frontend/services/ServicesWindow.h"

#include "api/workers/services/GetServicesWorker.h"
#include "api/workers/services/ServiceTables.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

ServicesWindow::ServicesWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    servicesWorker = new GetServicesWorker(this, this->jwt);
    connect(servicesWorker, &GetServicesWorker::AllServicesReady, this, &ServicesWindow::listDataReady);
    connect(servicesWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    entitiesWorker = new GetOrganisationsAndParentsWorker(this, this->jwt);
    connect(entitiesWorker, &GetOrganisationsAndParentsWorker::AllOrganisationsAndParentsReady, this,
            &ServicesWindow::filterDataReady);
    connect(entitiesWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &ServicesWindow::closeActionPage);

    lblFilter()->setText(QStringLiteral("Filter by entity:"));
    filterColumn = ServicesTable::layout().column(u"Site/Parent");
}

ServicesWindow::~ServicesWindow()
{
    delete servicesWorker;
    delete entitiesWorker;
}

void ServicesWindow::requestListData()
{
    servicesWorker->SendRequest();
    entitiesWorker->SendRequest();
}

void ServicesWindow::requestFilterData()
{
    entitiesWorker->SendRequest();
}

void ServicesWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ServicesWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
}

void ServicesWindow::closeActionPage()
{
    removeFormPages();
}

void ServicesWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
