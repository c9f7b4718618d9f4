#include "Frontend/devices/DevicesWindow.h"

#include "api/workers/devices/DeviceTables.h"
#include "api/workers/devices/GetDevicesWorker.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

DevicesWindow::DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
    , isAdmin(isAdmin)
{
    devicesWorker = new GetDevicesWorker(this, this->jwt);
    connect(devicesWorker, &GetDevicesWorker::AllDevicesReady, this, &DevicesWindow::listDataReady);
    connect(devicesWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    if (!this->isAdmin)
        btnDisplayFormNew()->hide();

    connect(this, &DisplayForm::MainButtonPressed, this, &DevicesWindow::closeActionPage);
    filterColumn = DevicesTable::layout().column(u"Site");
}

DevicesWindow::~DevicesWindow()
{
    delete devicesWorker;
}

void DevicesWindow::requestListData()
{
    devicesWorker->SendRequest();
}

void DevicesWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->showColumn(DevicesTable::layout().column(u"UID"));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void DevicesWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormMove()->hide();
    btnDisplayFormEnableDisable()->hide();
}

void DevicesWindow::closeActionPage()
{
    removeFormPages();
}

void DevicesWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}

void DevicesWindow::updateItemButtons()
{
    DisplayForm::updateItemButtons();
    // Several devices are edited together: they are moved to one site.
    if (!tbDisplayFormAll()->selectionModel()->selectedRows(0).isEmpty())
        btnDisplayFormEdit()->setEnabled(true);
}
