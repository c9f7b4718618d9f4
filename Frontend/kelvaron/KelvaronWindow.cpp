/*
 * Configures the shared DisplayForm as the Kelvaron list: rows come from GetKelvaronWorker,
 * filtering uses the Site column, and the swap, move and maintenance buttons are hidden.
 */
#include "Frontend/kelvaron/KelvaronWindow.h"

#include "api/workers/kelvaron/GetKelvaronWorker.h"

KelvaronWindow::KelvaronWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetKelvaronWorker(this, this->jwt), &GetKelvaronWorker::AllKelvaronReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);
}
