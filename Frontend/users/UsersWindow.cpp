#include "Frontend/users/UsersWindow.h"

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
}
