#include "Frontend/devices/DevicesWindow.h"

#include "Frontend/devices/AlterDevicesWindow.h"
#include "Frontend/devices/MaintenanceDeviceWindow.h"
#include "Frontend/devices/ViewDeviceDetailsWindow.h"
#include "api/workers/devices/GetDevicesWorker.h"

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
    if (ids.size() != 1) {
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
    closeActionPage();
}

void DevicesWindow::swapItem()
{
    closeActionPage();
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
