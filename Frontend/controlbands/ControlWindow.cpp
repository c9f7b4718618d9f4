#include "Frontend/controlbands/ControlWindow.h"

#include "api/workers/controlbands/ControlBandTables.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"

#include <QHeaderView>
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

void ControlWindow::closeActionPage()
{
    removeFormPages();
}

void ControlWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
