#include "Frontend/sites/OrganisationsWindow.h"

#include "Frontend/sites/DeleteOrganisationsWindow.h"
#include "Frontend/sites/EditOrganisationWindow.h"
#include "Frontend/sites/NewParentWindow.h"
#include "Frontend/sites/NewSiteWindow.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/sites/GetParentsWorker.h"
#include "common/Dialogs.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>

#include <utility>

OrganisationsWindow::OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    organisationsWorker = new GetOrganisationsWorker(this, this->jwt);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &OrganisationsWindow::listDataReady);
    connect(organisationsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    parentsWorker = new GetParentsWorker(this, this->jwt);
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this, &DisplayForm::filterDataReady);
    connect(parentsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &OrganisationsWindow::closeActionPage);
    // Once here rather than on every New, so that the sub buttons never gather connections.
    connect(btnDisplayFormSites(), &QPushButton::clicked, this, &OrganisationsWindow::showNewSitePage);
    connect(btnDisplayFormParent(), &QPushButton::clicked, this, &OrganisationsWindow::showNewParentPage);

    lblFilter()->setText(QStringLiteral("Filter by Parent:"));
    btnDisplayFormAction()->setEnabled(false);
    filterColumn = 2;
}

OrganisationsWindow::~OrganisationsWindow()
{
    delete organisationsWorker;
    delete parentsWorker;
}

void OrganisationsWindow::requestListData()
{
    organisationsWorker->SendRequest();
}

void OrganisationsWindow::requestFilterData()
{
    parentsWorker->SendRequest();
}

void OrganisationsWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void OrganisationsWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    for (QPushButton* button : {btnDisplayFormEnableDisable(), btnDisplayFormSwap(), btnDisplayFormMove(),
                                btnDisplayFromMaintenace()})
        button->hide();
}

void OrganisationsWindow::newItem()
{
    closeActionPage();
    btnDisplayFormParent()->show();
    btnDisplayFormSites()->show();

    newSiteWindow = new NewSiteWindow(this, userEmail, true, false, 0, jwt);
    swDisplayForm()->addWidget(newSiteWindow);
    connect(newSiteWindow, &RevisedOrganisationWindow::ActionComplete, this,
            &OrganisationsWindow::finishAction);

    newParentWindow = new NewParentWindow(this, userEmail, false, false, 0, jwt);
    swDisplayForm()->addWidget(newParentWindow);
    connect(newParentWindow, &RevisedOrganisationWindow::ActionComplete, this,
            &OrganisationsWindow::finishAction);
}

void OrganisationsWindow::showNewSitePage()
{
    if (!newSiteWindow)
        return;
    swDisplayForm()->setCurrentWidget(newSiteWindow);
    connectActionButton(newSiteWindow, &NewSiteWindow::SubmitOrganisation);
    btnDisplayFormAction()->setEnabled(true);
}

void OrganisationsWindow::showNewParentPage()
{
    if (!newParentWindow)
        return;
    swDisplayForm()->setCurrentWidget(newParentWindow);
    connectActionButton(newParentWindow, &NewParentWindow::SubmitOrganisation);
    btnDisplayFormAction()->setEnabled(true);
}

void OrganisationsWindow::editItem()
{
    closeActionPage();
    if (selectedIds().size() != 1) {
        Dialogs::critical(QStringLiteral("Please select a single item to edit."));
        return;
    }

    editWindow = new EditOrganisationWindow(this, userEmail, true, true, selectedOrganisationID(), jwt);
    connectActionButton(editWindow, &EditOrganisationWindow::SubmitOrganisation);
    connect(editWindow, &RevisedOrganisationWindow::ActionComplete, this, &OrganisationsWindow::finishAction);
    swDisplayForm()->addWidget(editWindow);
    swDisplayForm()->setCurrentIndex(1);
    btnDisplayFormAction()->setEnabled(true);
}

void OrganisationsWindow::deleteItem()
{
    closeActionPage();
    if (selectedIds().size() != 1) {
        Dialogs::critical(QStringLiteral("Please select a single item to delete."));
        return;
    }

    deleteWindow = new DeleteOrganisationsWindow(this, userEmail, selectedOrganisationID(), jwt, false);
    connectActionButton(deleteWindow, &DeleteOrganisationsWindow::ConfirmAction);
    connect(deleteWindow, &DeleteOrganisationsWindow::ActionComplete, this, &OrganisationsWindow::finishAction);
    swDisplayForm()->addWidget(deleteWindow);
    swDisplayForm()->setCurrentIndex(1);
    btnDisplayFormAction()->setEnabled(true);
}

void OrganisationsWindow::viewItemDetails()
{
    closeActionPage();
    btnDisplayFormAction()->hide();
    if (selectedIds().isEmpty())
        return;

    deleteWindow = new DeleteOrganisationsWindow(this, userEmail, selectedOrganisationID(), jwt, true);
    swDisplayForm()->addWidget(deleteWindow);
    swDisplayForm()->setCurrentIndex(1);
}

void OrganisationsWindow::closeActionPage()
{
    removeFormPages();
    newSiteWindow = nullptr;
    newParentWindow = nullptr;
    editWindow = nullptr;
    deleteWindow = nullptr;
}

void OrganisationsWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}

void OrganisationsWindow::updateItemButtons()
{
    DisplayForm::updateItemButtons();
    if (tbDisplayFormAll()->selectionModel()->selectedRows(0).size() > 1)
        btnDisplayFormDelete()->setEnabled(false);
}

int OrganisationsWindow::selectedOrganisationID() const
{
    const QStringList ids = selectedIds();
    return ids.isEmpty() ? 0 : ids.first().toInt();
}
