#include "Frontend/kelvaron/KelvaronWindow.h"

#include "Frontend/kelvaron/AlterKelvaronWindow.h"
#include "Frontend/kelvaron/RevisedKelvaronWindow.h"
#include "api/workers/kelvaron/GetKelvaronWorker.h"
#include "common/Dialogs.h"

#include <QItemSelectionModel>
#include <QTableView>

KelvaronWindow::KelvaronWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    useListWorker(new GetKelvaronWorker(this, this->jwt), &GetKelvaronWorker::AllKelvaronReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Site"));
    stretchColumns(Stretch::EverySection);

    // Connected once: after an Edit that opened nothing they stay shown and do nothing.
    connect(btnDisplayFormSetup(), &QPushButton::clicked, this, &KelvaronWindow::showSetupPage);
    connect(btnDisplayFormSettings(), &QPushButton::clicked, this, &KelvaronWindow::showSettingsPage);
}

void KelvaronWindow::newItem()
{
    detailsPage = openActionPage(new AlterKelvaronWindow(this, userEmail, false, false, QString()),
                                 &AlterKelvaronWindow::SubmitKelvaron);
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
    // Both pages load at once; the Action button waits for the choice of Setup or Settings.
    detailsPage = addActionPage(new AlterKelvaronWindow(this, userEmail, true, false, ids.first()));
    settingsPage = addActionPage(new AlterKelvaronWindow(this, userEmail, true, true, ids.first()));
}

void KelvaronWindow::showSetupPage()
{
    if (detailsPage && settingsPage)
        showActionPage(detailsPage, &AlterKelvaronWindow::SubmitKelvaron);
}

void KelvaronWindow::showSettingsPage()
{
    if (detailsPage && settingsPage)
        showActionPage(settingsPage, &AlterKelvaronWindow::SubmitKelvaron);
}

void KelvaronWindow::viewItemDetails()
{
    closeActionPage();
    const QStringList ids = selectedIds();
    if (ids.size() != 1) {
        Dialogs::information(QStringLiteral("Select a single item to view."));
        return;
    }
    // The Action button, captioned Refresh, fetches the latest settings post again.
    detailsPage = openActionPage(new AlterKelvaronWindow(this, userEmail, false, true, ids.first()),
                                 &AlterKelvaronWindow::SubmitKelvaron);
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
    reviewPage =
        openActionPage(new RevisedKelvaronWindow(this, userEmail, rows, mode, tbDisplayFormAll()->model()),
                       &RevisedKelvaronWindow::ConfirmAction);
}

void KelvaronWindow::closeActionPage()
{
    // The pages go later: this also runs from inside a page's own ActionComplete. No Action runs on a
    // page that is closing.
    disconnect(btnDisplayFormAction(), &QPushButton::clicked, nullptr, nullptr);
    DisplayForm::closeActionPage();
    detailsPage = nullptr;
    reviewPage = nullptr;
    settingsPage = nullptr;
}
