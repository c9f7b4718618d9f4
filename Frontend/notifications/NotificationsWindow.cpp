#include "Frontend/notifications/NotificationsWindow.h"

#include "api/workers/notifications/GetNotificationsWorker.h"
#include "api/workers/notifications/NotificationTables.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

NotificationsWindow::NotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    notificationsWorker = new GetNotificationsWorker(this, this->jwt);
    connect(notificationsWorker, &GetNotificationsWorker::AllNotificationsReady, this,
            &NotificationsWindow::listDataReady);
    connect(notificationsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &NotificationsWindow::closeActionPage);
    filterColumn = NotificationsTable::layout().column(u"Site");
}

NotificationsWindow::~NotificationsWindow()
{
    delete notificationsWorker;
}

void NotificationsWindow::requestListData()
{
    notificationsWorker->SendRequest();
}

void NotificationsWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void NotificationsWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    btnDisplayFormSwap()->hide();
    btnDisplayFormMove()->hide();
    btnDisplayFromMaintenace()->hide();
}

void NotificationsWindow::closeActionPage()
{
    removeFormPages();
}

void NotificationsWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}

void NotificationsWindow::updateItemButtons()
{
    DisplayForm::updateItemButtons();
    // Several bands of one site are edited together.
    if (!tbDisplayFormAll()->selectionModel()->selectedRows(0).isEmpty())
        btnDisplayFormEdit()->setEnabled(true);
}
