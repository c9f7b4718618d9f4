#include "Frontend/kelvaron/KelvaronWindow.h"

#include "Frontend/kelvaron/AlterKelvaronWindow.h"
#include "Frontend/kelvaron/RevisedKelvaronWindow.h"
#include "api/workers/kelvaron/GetKelvaronWorker.h"
#include "api/workers/kelvaron/KelvaronTables.h"
#include "common/Dialogs.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStackedWidget>
#include <QTableView>

KelvaronWindow::KelvaronWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    kelvaronWorker = new GetKelvaronWorker(this, this->jwt);
    connect(kelvaronWorker, &GetKelvaronWorker::AllKelvaronReady, this, &KelvaronWindow::listDataReady);
    connect(kelvaronWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &KelvaronWindow::closeActionPage);
    filterColumn = KelvaronTable::layout().column(u"Site");

    // Connected once: after an Edit that opened nothing they stay shown and do nothing.
    connect(btnDisplayFormSetup(), &QPushButton::clicked, this, &KelvaronWindow::showSetupPage);
    connect(btnDisplayFormSettings(), &QPushButton::clicked, this, &KelvaronWindow::showSettingsPage);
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
    tbDisplayFormAll()->resizeRowsToContents();
}

void KelvaronWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
}

template <typename Page, typename Submit> void KelvaronWindow::showActionPage(Page* page, Submit submit)
{
    connectActionButton(page, submit);
    connect(page, &Page::ActionComplete, this, &KelvaronWindow::finishAction);
    swDisplayForm()->addWidget(page);
    swDisplayForm()->setCurrentIndex(1);
    btnDisplayFormAction()->setEnabled(true);
}

void KelvaronWindow::newItem()
{
    closeActionPage();
    detailsPage = new AlterKelvaronWindow(this, userEmail, false, false, QString());
    showActionPage(detailsPage, &AlterKelvaronWindow::SubmitKelvaron);
}

void KelvaronWindow::editItem()
{
    closeActionPage();
    btnDisplayFormSetup()->show();
    btnDisplayFormSettings()->show();
    const QStringList ids = selectedIds();
    if (ids.size() != 1) {
        Dialogs::information(QStringLiteral("Select a single item to edit."));
        return;
    }
    detailsPage = new AlterKelvaronWindow(this, userEmail, true, false, ids.first());
    connect(detailsPage, &AlterKelvaronWindow::ActionComplete, this, &KelvaronWindow::finishAction);
    swDisplayForm()->addWidget(detailsPage);
    settingsPage = new AlterKelvaronWindow(this, userEmail, true, true, ids.first());
    connect(settingsPage, &AlterKelvaronWindow::ActionComplete, this, &KelvaronWindow::finishAction);
    swDisplayForm()->addWidget(settingsPage);
}

void KelvaronWindow::showSetupPage()
{
    if (!detailsPage || !settingsPage)
        return;
    swDisplayForm()->setCurrentWidget(detailsPage);
    connectActionButton(detailsPage, &AlterKelvaronWindow::SubmitKelvaron);
    btnDisplayFormAction()->setEnabled(true);
}

void KelvaronWindow::showSettingsPage()
{
    if (!detailsPage || !settingsPage)
        return;
    swDisplayForm()->setCurrentWidget(settingsPage);
    connectActionButton(settingsPage, &AlterKelvaronWindow::SubmitKelvaron);
    btnDisplayFormAction()->setEnabled(true);
}

void KelvaronWindow::viewItemDetails()
{
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.size() != 1) {
        Dialogs::information(QStringLiteral("Select a single item to view."));
        return;
    }
    detailsPage = new AlterKelvaronWindow(this, userEmail, false, true, ids.first());
    showActionPage(detailsPage, &AlterKelvaronWindow::SubmitKelvaron);
}

void KelvaronWindow::deleteItem()
{
    openReviewPage(1);
}

void KelvaronWindow::enableDisableItem()
{
    openReviewPage(0);
}

void KelvaronWindow::openReviewPage(int mode)
{
    closeActionPage();
    // In the order the rows were selected.
    const QModelIndexList rows = tbDisplayFormAll()->selectionModel()->selectedRows(0);
    reviewPage = new RevisedKelvaronWindow(this, userEmail, rows, mode, tbDisplayFormAll()->model());
    showActionPage(reviewPage, &RevisedKelvaronWindow::ConfirmAction);
}

void KelvaronWindow::closeActionPage()
{
    // The pages go later: this also runs from inside a page's own ActionComplete.
    disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
    removeFormPages();
    detailsPage = nullptr;
    reviewPage = nullptr;
    settingsPage = nullptr;
}

void KelvaronWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}
