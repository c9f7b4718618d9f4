#include "Frontend/users/UsersWindow.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/workers/users/GetUsersWorker.h"

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
    , isAdmin(isAdmin)
{
    useListWorker(new GetUsersWorker(this, this->jwt), &GetUsersWorker::AllUsersReady);
    hideItemButtons({ItemButton::EnableDisable, ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    // Several users are edited together: their sites are given in bulk.
    setSingleRowButtons({ItemButton::Swap, ItemButton::ViewDetails, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Sites"));
    stretchColumns(Stretch::LastSection);
    btnDisplayFormAction()->setEnabled(false);

    // Once here rather than on every Edit, so that the sub button never gathers connections.
    connect(btnDisplayFormMetadata(), &QPushButton::clicked, this, &UsersWindow::showDetailsPage);
}

void UsersWindow::newItem()
{
    alterPage = openActionPage(new AlterUsersWindow(this, userEmail, false, isAdmin, QString(), jwt),
                               &AlterUsersWindow::SubmitUser);
}

void UsersWindow::editItem()
{
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.size() != 1)
        return;
    // The list stays in view and Action disabled until the Details sub button shows the form; the form
    // starts loading at once.
    btnDisplayFormMetadata()->show();
    alterPage = addActionPage(new AlterUsersWindow(this, userEmail, true, isAdmin, ids.first(), jwt));
}

void UsersWindow::showDetailsPage()
{
    if (alterPage)
        showActionPage(alterPage.data(), &AlterUsersWindow::SubmitUser);
}

void UsersWindow::viewItemDetails()
{
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.isEmpty())
        return;
    viewPage = openViewPage(new ViewUserWindow(this, ids.first(), jwt));
}

void UsersWindow::closeActionPage()
{
    DisplayForm::closeActionPage();
    alterPage = nullptr;
    viewPage = nullptr;
}
