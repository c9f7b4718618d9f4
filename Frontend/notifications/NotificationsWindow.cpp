#include "Frontend/notifications/NotificationsWindow.h"

#include "api/workers/notifications/GetNotificationsWorker.h"

NotificationsWindow::NotificationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetNotificationsWorker(this, this->jwt),
                  &GetNotificationsWorker::AllNotificationsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    // Several bands of one site are edited together.
    setSingleRowButtons({ItemButton::Swap, ItemButton::ViewDetails, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);
}
