#include "Frontend/kelvaron/KelvaronWindow.h"

#include "api/workers/kelvaron/GetKelvaronWorker.h"
#include "api/workers/kelvaron/KelvaronTables.h"

#include <QHeaderView>
#include <QTableView>

KelvaronWindow::KelvaronWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    kelvaronWorker = new GetKelvaronWorker(this, this->jwt);
    connect(kelvaronWorker, &GetKelvaronWorker::AllKelvaronReady, this, &KelvaronWindow::listDataReady);
    connect(kelvaronWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &KelvaronWindow::closeActionPage);
    filterColumn = KelvaronTable::layout().column(u"Site");
}

KelvaronWindow::~KelvaronWindow()
{
    delete kelvaronWorker;
}

void KelvaronWindow::requestListData()
{
    kelvaronWorker->SendRequest();
}

void KelvaronWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void KelvaronWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
}

void KelvaronWindow::closeActionPage()
{
    removeFormPages();
}

void KelvaronWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
