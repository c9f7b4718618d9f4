#include "Frontend/devices/DevicesWindow.h"

#include "Frontend/devices/AlterDevicesWindow.h"
#include "Frontend/devices/BulkSiteDevicesWindow.h"
#include "Frontend/devices/DeleteDevicesWindow.h"
#include "Frontend/devices/MaintenanceDeviceWindow.h"
#include "Frontend/devices/SwapDeviceWindow.h"
#include "Frontend/devices/ViewDeviceDetailsWindow.h"
#include "api/workers/devices/GetDevicesWorker.h"

#include <QItemSelectionModel>
#include <QTableView>

DevicesWindow::DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
    , isAdmin(isAdmin)
{
    useListWorker(new GetDevicesWorker(this, this->jwt), &GetDevicesWorker::AllDevicesReady);
    hideItemButtons({ItemButton::Move, ItemButton::EnableDisable});
    // Several devices are edited together: they are moved to one site.
    setSingleRowButtons({ItemButton::Swap, ItemButton::ViewDetails, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site"));
    showColumns({QStringLiteral("UID")});
    stretchColumns(Stretch::EverySection);

    if (!this->isAdmin)
        btnDisplayFormNew()->hide();
}

// Each page is opened through openDevicePage() once its class exists; until then its button only
// closes the open page.

// The selected rows of the table (column 0), in the order of the selection; the pages copy what they
// need of them at once.
QModelIndexList DevicesWindow::selectedRows() const
{
    return tbDisplayFormAll()->selectionModel() ? tbDisplayFormAll()->selectionModel()->selectedRows(0)
                                                : QModelIndexList();
}

void DevicesWindow::newItem()
{
    openDevicePage(
        newDeviceWindow,
        [this] { return new AlterDevicesWindow(this, userEmail, false, QString(), isAdmin, jwt); },
        &AlterDevicesWindow::SubmitDevice);
}

// One row: the device form in edit mode for its UID; more: the bulk move of the selected devices.
void DevicesWindow::editItem()
{
    const QStringList ids = selectedIds();
    if (ids.size() > 1) {
        openDevicePage(
            bulkSitesWindow,
            [this, rows = selectedRows()] {
                return new BulkSiteDevicesWindow(this, userEmail, rows, tbDisplayFormAll()->model(), jwt);
            },
            &BulkSiteDevicesWindow::SubmitBulkSites);
        return;
    }
    if (ids.isEmpty()) {
        closeActionPage();
        return;
    }
    openDevicePage(
        editDeviceWindow,
        [this, id = ids.first()] { return new AlterDevicesWindow(this, userEmail, true, id, isAdmin, jwt); },
        &AlterDevicesWindow::SubmitDevice);
}

void DevicesWindow::deleteItem()
{
    const QModelIndexList rows = selectedRows();
    if (rows.isEmpty()) {
        closeActionPage();
        return;
    }
    openDevicePage(
        deleteDevicesWindow,
        [this, rows] {
            return new DeleteDevicesWindow(this, userEmail, rows, tbDisplayFormAll()->model(), jwt);
        },
        &DeleteDevicesWindow::ConfirmAction);
}

void DevicesWindow::swapItem()
{
    const QStringList ids = selectedIds();
    if (ids.isEmpty()) {
        closeActionPage();
        return;
    }
    openDevicePage(
        swapDeviceWindow, [this, id = ids.first()] { return new SwapDeviceWindow(this, userEmail, id, jwt); },
        &SwapDeviceWindow::SubmitSwap);
}

void DevicesWindow::viewItemDetails()
{
    const QStringList ids = selectedIds();
    if (ids.isEmpty()) {
        closeActionPage();
        return;
    }
    openDevicePage(
        viewDeviceWindow,
        [this, id = ids.first()] { return new ViewDeviceDetailsWindow(this, userEmail, id, jwt); },
        &ViewDeviceDetailsWindow::RefreshLatestPost);
}

// Only for exactly one selected row; the page has no Action.
void DevicesWindow::maintainItem()
{
    const QStringList ids = selectedIds();
    if (ids.size() != 1) {
        closeActionPage();
        return;
    }
    openDevicePage(maintenanceWindow, [this, id = ids.first()] {
        return new MaintenanceDeviceWindow(this, userEmail, id, jwt);
    });
}

void DevicesWindow::closeActionPage()
{
    DisplayForm::closeActionPage();
    newDeviceWindow = nullptr;
    editDeviceWindow = nullptr;
    deleteDevicesWindow = nullptr;
    viewDeviceWindow = nullptr;
    swapDeviceWindow = nullptr;
    bulkSitesWindow = nullptr;
    maintenanceWindow = nullptr;
}
