/*
 * Builds a review page for the selected Kelvaron devices on top of ReviewRunner. The constructor
 * copies each selected row's id and name, adds one panel per copied record, and starts the detail
 * requests, whose answers fill the form at the same index. It then registers the action with the
 * runner: a delete request per device, or a single enable/disable request carrying every id.
 * ConfirmAction only builds the question; the runner asks for the reason and sends what was
 * registered. Panels, panelForms and the runner's records share one order, and the detail
 * callback's index relies on that.
 */
#include "Frontend/kelvaron/RevisedKelvaronWindow.h"

#include "ui_AlterKelvaronWindow.h"

#include "api/objects/kelvaron/DeleteKelvaronObject.h"
#include "api/objects/kelvaron/EnableDisableKelvaronObject.h"
#include "api/objects/kelvaron/GetKelvaronDetailObject.h"
#include "api/workers/kelvaron/DeleteKelvaronWorker.h"
#include "api/workers/kelvaron/EnableDisableKelvaronWorker.h"
#include "api/workers/kelvaron/GetKelvaronDetailsWorker.h"
#include "api/workers/kelvaron/KelvaronTables.h"
#include "common/Dialogs.h"
#include "common/PageLayout.h"
#include "common/ReviewRunner.h"
#include "common/TableHelpers.h"

#include <initializer_list>
#include <utility>

// Any mode other than 1, such as 0 or 2, takes the enable/disable path.
RevisedKelvaronWindow::RevisedKelvaronWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows,
                                             int mode, QAbstractItemModel* listModel)
    : ReviewPage(parent)
    , userEmail(std::move(userEmail))
    , isDelete(mode == 1)
{
    // Called before loadDetails connects the detail signal that carries
    // stKELVARON_METADATA_OBJECT.
    registerKelvaronMetaType();
    // The ids and names are read once: a list reloaded meanwhile changes nothing here.
    runner = new ReviewRunner(this, ReviewRunner::copyRows(listModel, selectedRows,
                                                           KelvaronTable::layout().column(u"DeviceUID"),
                                                           KelvaronTable::layout().column(u"FriendlyName")));
    // The runner reports the end of the action, and the page passes it on as ActionComplete.
    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);

    // One panel per copied record, so record i, panel i and panelForms[i] stay matched; the detail
    // callback indexes panelForms with the runner's index.
    for (int index = 0; index < runner->count(); ++index)
        addPanel(BuildKelvaronPanel());
    // Called once, after every panel has been added.
    showPanels();
    runner->loadDetails(
        [](const ReviewRecord& record) {
            // A fresh worker per record, carrying only that device's id.
            auto* worker = new GetKelvaronDetailsWorker;
            GetKelvaronDetailObject request;
            request.setDeviceID(record.id);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetKelvaronDetailsWorker::KelvaronDetailsReady,
        [this](int index, bool status, stKELVARON_METADATA_OBJECT record, QString message) {
            // On failure a warning is shown, and the panel keeps the empty, read-only state
            // BuildKelvaronPanel gave it.
            if (status)
                FillKelvaronPanel(*panelForms.at(index), record);
            else
                Dialogs::warning(message);
        });

    // Delete mode registers only sendEach; the early return below keeps sendAll from being
    // registered too.
    if (isDelete) {
        // A device's outcome line is its name, a colon and the server's message.
        runner->setOutcomeText([](const ReviewRecord& record, const QString& message) {
            return record.name + QStringLiteral(": ") + message;
        });
        // Each record gets its own DeleteKelvaronWorker with the user's email, the device id and
        // the reason taken at confirmation, and the requests go out one at a time.
        runner->sendEach(
            [this](const ReviewRecord& record, const QString& reason) {
                auto* worker = new DeleteKelvaronWorker;
                DeleteKelvaronObject request;
                request.setUserEmail(this->userEmail);
                request.setDeviceID(record.id);
                request.setReason(reason);
                worker->SetRequestData(request.toJson());
                return worker;
            },
            &DeleteKelvaronWorker::KelvaronDeleted, ReviewRunner::Pace::OneAtATime);
        // Leaves before sendAll, so a page registers exactly one of the two actions.
        return;
    }
    // A single EnableDisableKelvaronWorker lists the id of every record the runner hands over,
    // with one shared reason.
    runner->sendAll(
        [this](const QList<ReviewRecord>& records, const QString& reason) {
            auto* worker = new EnableDisableKelvaronWorker;
            EnableDisableKelvaronObject request;
            request.setUserEmail(this->userEmail);
            for (const ReviewRecord& record : records)
                request.addDeviceID(record.id);
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &EnableDisableKelvaronWorker::EnableDisableDone,
        [](bool status, TableData data) {
            // Success shows a fixed text. Failure turns the returned table into text. The third
            // member is left empty.
            return BatchOutcome{
                status, status ? QStringLiteral("Enable/Disable successful.") : tableToText(data), {}};
        });
}

RevisedKelvaronWindow::~RevisedKelvaronWindow() = default;

// The edit form is reused as a read-only panel. Four group boxes are hidden, the seven inputs
// below are disabled, and the top spacer is collapsed.
QWidget* RevisedKelvaronWindow::BuildKelvaronPanel()
{
    auto* panel = new QWidget;
    // The form is held in panelForms, so its widget pointers stay usable after this returns and
    // FillKelvaronPanel can reach them later.
    auto form = std::make_shared<Ui::AlterKelvaronWindow>();
    form->setupUi(panel);
    for (QWidget* box :
         std::initializer_list<QWidget*>{form->gbKelvaronLoadshedding, form->gbKelvaronPanelDetails,
                                         form->gbKelvaronSettings, form->gbKelvaronLatestPost})
        box->hide();
    for (QWidget* input : std::initializer_list<QWidget*>{
             form->cbKelvaronSerialNumber, form->edtKelvaronUID, form->edtKelvaronSite,
             form->cbKelvaronOccupancyLevel, form->cbKelvaronBatteryType, form->cbKelvaronInverterType,
             form->sbKelvaronBatteryQuantity})
        input->setEnabled(false);
    // The top spacer is shrunk to a fixed 0×0, so it no longer pushes the details down.
    form->hsKelvaronTop->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    PageLayout::fitPage(panel);
    // The form is appended in the same order addPanel receives the panel, which keeps the index
    // match with the runner's records.
    panelForms.append(form);
    return panel;
}

// Static, and it touches only the given form, so any AlterKelvaronWindow form can be filled.
// setEditText shows each value as the combo's text, without the combo needing a matching item.
void RevisedKelvaronWindow::FillKelvaronPanel(Ui::AlterKelvaronWindow& form,
                                              const stKELVARON_METADATA_OBJECT& record)
{
    form.cbKelvaronSerialNumber->setEditText(record.SerialNumber);
    form.edtKelvaronUID->setText(record.DeviceID);
    form.sbKelvaronBatteryQuantity->setValue(record.BatteryQTY);
    form.edtKelvaronSite->setText(record.OrganisationName);
    form.sbKelvaronLatitude->setValue(record.Latitude);
    form.sbKelvaronLongitude->setValue(record.Longitude);
    form.cbKelvaronArea->setEditText(record.LoadsheddingArea);
    form.cbKelvaronOccupancyLevel->setEditText(record.OccupancyLevel);
    form.cbKelvaronInverterType->setEditText(record.KelvaronType);
    form.cbKelvaronBatteryType->setEditText(record.BatteryType);
}

// Example: deleting with 3 devices pending asks "Are you sure you want to delete 3 Kelvaron
// device(s)?" followed by a line break and "Reason:".
void RevisedKelvaronWindow::ConfirmAction()
{
    // Only the devices not yet done (and none while a request is out) are asked about and sent.
    const int pending = runner->pendingCount();
    // With nothing pending, no dialog is shown.
    if (pending == 0)
        return;
    runner->confirmAll(QStringLiteral("Are you sure you want to ") +
                       (isDelete ? QStringLiteral("delete ") : QStringLiteral("enable/disable ")) +
                       QString::number(pending) + QStringLiteral(" Kelvaron device(s)?\r\nReason:"));
}
