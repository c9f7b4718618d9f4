#include "Frontend/controlbands/ControlWindow.h"

#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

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

void ControlWindow::deleteItem()
{
    openReviewPage(1);
}

void ControlWindow::enableDisableItem()
{
    openReviewPage(0);
}

void ControlWindow::openReviewPage(int mode)
{
    QTableView* table = tbDisplayFormAll();
    auto* page = new RevisedControlbandWindow(this, userEmail, table->selectionModel()->selectedRows(0), mode,
                                              table->model());
    reviewPage = openActionPage(page, &RevisedControlbandWindow::ConfirmAction);
    // Action waits until every panel has its band's details.
    QPushButton* action = btnDisplayFormAction();
    action->setEnabled(page->panelsBuilt());
    connect(page, &RevisedControlbandWindow::PanelsBuilt, action, [action] { action->setEnabled(true); });
}

void ControlWindow::closeActionPage()
{
    DisplayForm::closeActionPage();
    reviewPage = nullptr;
}
