/*
 * The Control list page, built on DisplayForm: the constructor sets up the band list and its
 * columns, and each item action opens an action page in the form's stack. New, edit and view open
 * an AlterControlBandsWindow for no band or for the band of the one selected row. Delete and
 * enable/disable open a RevisedControlbandWindow on all selected rows. Each time an editor opens,
 * the Action button is rewired to submit that editor. closeActionPage forgets both pages once the
 * base class has closed the open one.
 */
#include "Frontend/controlbands/ControlWindow.h"

#include "Frontend/controlbands/AlterControlBandsWindow.h"
#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "api/workers/controlbands/GetControlBandsWorker.h"
#include "common/Dialogs.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

ControlWindow::ControlWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
    // The server serves the band list without a token.
    useListWorker(new GetControlBandsWorker(this), &GetControlBandsWorker::AllControlBandsReady);
    hideItemButtons({ItemButton::Swap, ItemButton::Move, ItemButton::Maintenance});
    filterByColumn(QStringLiteral("Organisation"));
    hideColumns({QStringLiteral("ControlTypeID")});
    stretchColumns(Stretch::EverySection);
}

// Creating needs no selected row, so no refusal text is passed.
void ControlWindow::newItem()
{
    openEditor(false, false, QString());
}

void ControlWindow::editItem()
{
    openEditor(true, false, QStringLiteral("Select a single item to edit."));
}

void ControlWindow::viewItemDetails()
{
    // In view mode openEditor connects nothing to Action, so it is hidden before the editor opens.
    btnDisplayFormAction()->hide();
    openEditor(true, true, QStringLiteral("Select a single item to view."));
}

bool ControlWindow::openEditor(bool isEdit, bool isView, const QString& refusal)
{
    // Closing first clears editorPage, so the Action lambda cannot reach an editor that this call
    // replaces.
    closeActionPage();
    int controlBandID = 0;
    int controlTypeID = 1;
    if (isEdit) {
        QTableView* table = tbDisplayFormAll();
        const QModelIndexList rows = table->selectionModel()->selectedRows(0);
        if (rows.size() != 1) {
            Dialogs::information(refusal);
            return false;
        }
        // Column 0 is read as the band id and column 1 as its control type; text that is not a
        // number gives 0.
        controlBandID = rows.first().siblingAtColumn(0).data().toString().toInt();
        controlTypeID = rows.first().siblingAtColumn(1).data().toString().toInt();
    }
    auto* editor =
        new AlterControlBandsWindow(this, userEmail, isEdit, isView, controlBandID, controlTypeID, jwt);
    editorPage = editor;
    QPushButton* action = btnDisplayFormAction();
    // Drops every earlier connection of Action, so an earlier editor's submit or a review page's
    // confirm does not run as well.
    disconnect(action, &QPushButton::clicked, nullptr, nullptr);
    if (!isView) {
        connect(action, &QPushButton::clicked, this, [this] {
            // editorPage is a QPointer and becomes null once the editor is destroyed, so a late
            // click submits nothing.
            if (editorPage)
                editorPage->SubmitControlBand();
        });
        connect(editor, &AlterControlBandsWindow::ActionComplete, this, &ControlWindow::finishAction);
    }
    addFormPage(editor);
    swDisplayForm()->setCurrentWidget(editor);
    action->setEnabled(true);
    return true;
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
    QTableView* table = tbDisplayFormAll();
    auto* page = new RevisedControlbandWindow(this, userEmail, table->selectionModel()->selectedRows(0), mode,
                                              table->model());
    reviewPage = openActionPage(page, &RevisedControlbandWindow::ConfirmAction);
    // Action waits until every panel has its band's details.
    QPushButton* action = btnDisplayFormAction();
    // A page that is already built (one with no rows is built in its constructor) gets Action at
    // once; otherwise PanelsBuilt enables it.
    action->setEnabled(page->panelsBuilt());
    connect(page, &RevisedControlbandWindow::PanelsBuilt, action, [action] { action->setEnabled(true); });
}

void ControlWindow::closeActionPage()
{
    DisplayForm::closeActionPage();
    reviewPage = nullptr;
    editorPage = nullptr;
}
