#include "Frontend/controlbands/ControlWindow.h"

#include "api/workers/controlbands/GetControlBandsWorker.h"

ControlWindow::ControlWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    // The server serves the band list without a token.
    useListWorker(new GetControlBandsWorker(this), &GetControlBandsWorker::AllControlBandsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Organisation"));
    hideColumns({QStringLiteral("ControlTypeID")});
    stretchColumns(Stretch::EverySection);
}
