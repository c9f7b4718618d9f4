#include "Frontend/devices/DevicesWindow.h"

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
