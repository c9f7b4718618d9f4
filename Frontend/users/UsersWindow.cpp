#include "Frontend/users/UsersWindow.h"

#include "api/workers/users/GetUsersWorker.h"
#include "api/workers/users/UserTables.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
    , isAdmin(isAdmin)
{
    usersWorker = new GetUsersWorker(this, this->jwt);
    connect(usersWorker, &GetUsersWorker::AllUsersReady, this, &UsersWindow::listDataReady);
    connect(usersWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::showWorkerError);

    connect(this, &DisplayForm::MainButtonPressed, this, &UsersWindow::closeActionPage);

    btnDisplayFormAction()->setEnabled(false);
    filterColumn = UsersTable::layout().column(u"Sites");
}

UsersWindow::~UsersWindow()
{
    delete usersWorker;
}

void UsersWindow::requestListData()
{
    usersWorker->SendRequest();
}

void UsersWindow::listDataReady(bool status, TableData data)
{
    DisplayForm::listDataReady(status, std::move(data));
    tbDisplayFormAll()->horizontalHeader()->setStretchLastSection(true);
}

void UsersWindow::disableItemButtons()
{
    DisplayForm::disableItemButtons();
    for (QPushButton* button : {btnDisplayFormEnableDisable(), btnDisplayFormSwap(), btnDisplayFormMove(),
                                btnDisplayFromMaintenace()})
        button->hide();
}

void UsersWindow::closeActionPage()
{
    removeFormPages();
}

void UsersWindow::finishAction()
{
    DisplayForm::finishAction();
    requestListData();
    closeActionPage();
}

void UsersWindow::updateItemButtons()
{
    DisplayForm::updateItemButtons();
    // Several users are edited together: their sites are given in bulk.
    if (!tbDisplayFormAll()->selectionModel()->selectedRows(0).isEmpty())
        btnDisplayFormEdit()->setEnabled(true);
}
