#include "Frontend/services/ServicesWindow.h"

#include "Frontend/services/AlterServicesWindow.h"
#include "Frontend/services/RevisedServicesWindow.h"
#include "api/workers/services/GetServicesWorker.h"
#include "api/workers/sites/GetOrganisationsAndParentsWorker.h"
#include "common/Dialogs.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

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

void ServicesWindow::newItem()
{
    openEditor(false, false, QString());
}

void ServicesWindow::editItem()
{
    openEditor(true, false, QStringLiteral("Select a single item to edit."));
}

void ServicesWindow::viewItemDetails()
{
    openEditor(true, true, QStringLiteral("Select a single item to view."));
}

void ServicesWindow::openEditor(bool isEdit, bool viewOnly, const QString& refusal)
{
    closeActionPage();
    int serviceGroupID = 0;
    if (isEdit) {
        // selectedIds() reads the rows through the model the table shows, filtered or not.
        const QStringList ids = selectedIds();
        if (ids.size() != 1) {
            Dialogs::information(refusal);
            return;
        }
        serviceGroupID = ids.first().toInt();
    }
    auto* page = new AlterServicesWindow(this, userEmail, isEdit, viewOnly, serviceGroupID, jwt);
    if (viewOnly) {
        alterWindow = openViewPage(page);
        return;
    }
    alterWindow = openActionPage(page, &AlterServicesWindow::SubmitReport);
}

void ServicesWindow::deleteItem()
{
    openReviewPage(1);
}

void ServicesWindow::enableDisableItem()
{
    openReviewPage(0);
}

void ServicesWindow::openReviewPage(int mode)
{
    closeActionPage();
    // In the order the selection model lists them, read through the model the table shows.
    const QModelIndexList rows = tbDisplayFormAll()->selectionModel()->selectedRows(0);
    revisedWindow =
        openActionPage(new RevisedServicesWindow(this, userEmail, rows, mode, tbDisplayFormAll()->model()),
                       &RevisedServicesWindow::ConfirmAction);
}

void ServicesWindow::closeActionPage()
{
    // The pages go later: this also runs from inside a page's own ActionComplete, and a page never goes
    // while it is inside one of its waits. No Action runs on a page that is closing.
    disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
    DisplayForm::closeActionPage();
    alterWindow = nullptr;
    revisedWindow = nullptr;
}
