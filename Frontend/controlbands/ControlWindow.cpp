#include "Frontend/controlbands/ControlWindow.h"

#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "api/workers/controlbands/ControlBandTables.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

ControlWindow::ControlWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    // The server serves the band list without a token.
    controlBandsWorker = new GetControlBandsWorker(this);
    connect(controlBandsWorker, &GetControlBandsWorker::AllControlBandsReady, this,
            &ControlWindow::listDataReady);
    connect(controlBandsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);
    connect(this, &DisplayForm::MainButtonPressed, this, &ControlWindow::closeActionPage);

    filterColumn = ControlBandsTable::layout().column(u"Organisation");
}

ControlWindow::~ControlWindow()
{
    delete controlBandsWorker;
}

void ControlWindow::requestListData()
{
    controlBandsWorker->SendRequest();
}

void ControlWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->hideColumn(ControlBandsTable::layout().column(u"ControlTypeID"));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void ControlWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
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
    closeActionPage();
    QTableView* table = tbDisplayFormAll();
    reviewPage = new RevisedControlbandWindow(this, userEmail, table->selectionModel()->selectedRows(0), mode,
                                              table->model());
    connectActionButton(reviewPage, &RevisedControlbandWindow::ConfirmAction);
    connect(reviewPage, &RevisedControlbandWindow::ActionComplete, this, &ControlWindow::finishAction);
    swDisplayForm()->addWidget(reviewPage);
    swDisplayForm()->setCurrentWidget(reviewPage);
    // Action waits until every panel has its band's details.
    btnDisplayFormAction()->setEnabled(reviewPage->panelsBuilt());
    connect(reviewPage, &RevisedControlbandWindow::PanelsBuilt, btnDisplayFormAction(),
            [button = btnDisplayFormAction()] { button->setEnabled(true); });
}

void ControlWindow::closeActionPage()
{
    removeFormPages();
    reviewPage = nullptr;
}

void ControlWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
