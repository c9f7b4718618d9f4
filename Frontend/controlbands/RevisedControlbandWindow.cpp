/*
 * The review page of the selected control bands, working through a ReviewRunner that holds the
 * copied records and sequences requests for them. This class gives the runner two worker
 * factories: a detail worker per band, whose answer fills that band's lazily built panel, and a
 * delete worker per band, sent one at a time after the runner's confirmation. PanelsBuilt and the
 * built flag follow the runner's loaded signal, and Action stays idle until then. Enable/disable
 * does not use the runner: one request for every band goes out on its own worker, and
 * enableDisableOut blocks a second send while it is pending.
 */
#include "Frontend/controlbands/RevisedControlbandWindow.h"

#include "Frontend/controlbands/ControlBandPanel.h"
#include "api/objects/controlbands/ControlBandObject.h"
#include "api/workers/controlbands/ControlBandChangeWorkers.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/ReviewRunner.h"
#include "common/TableHelpers.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <optional>

namespace {

// Columns of the list that the page reads.
constexpr int IdColumn = 0;
constexpr int TypeColumn = 1;
constexpr int TitleColumn = 2;

} // namespace

RevisedControlbandWindow::RevisedControlbandWindow(QWidget* parent, QString userEmail,
                                                   QModelIndexList selectedRows, int mode,
                                                   QAbstractItemModel* model)
    : ReviewPage(parent)
    , userEmail(std::move(userEmail))
    , mode(mode != 0)
    , runner(new ReviewRunner(this, ReviewRunner::copyRows(model, selectedRows, IdColumn, TitleColumn)))
{
    // The list may be replaced while the page is open: what the page shows and acts on is read now, the
    // types with the same rows as the runner's records.
    for (const QModelIndex& row : std::as_const(selectedRows)) {
        // An invalid row or a row of another model adds no type; controlTypes.value later gives 0
        // for an index that has none.
        if (model && row.isValid() && row.model() == model)
            controlTypes.append(model->index(row.row(), TypeColumn, row.parent()).data().toString().toInt());
    }

    enableDisableWorker = new EnableDisableControlBandWorker(this);
    connect(enableDisableWorker, &ManagementAPIWorker::EnableDisableDone, this,
            &RevisedControlbandWindow::EnableDisableFinished);
    connect(enableDisableWorker, &ManagementAPIWorker::WorkerError, this, [this](const QString& error) {
        // A failed request clears the flag, so Action can send the enable/disable again.
        enableDisableOut = false;
        Outcomes::showWorkerError(error);
    });

    connect(runner, &ReviewRunner::completed, this, &ReviewPage::ActionComplete);
    // Each outcome line names its band, for example a band titled North shows "North: " followed
    // by the message.
    runner->setOutcomeText([](const ReviewRecord& band, const QString& message) {
        return band.name + QStringLiteral(": ") + message;
    });
    runner->sendEach(
        [this](const ReviewRecord& band, const QString& reason) {
            auto* worker = new DeleteControlBandWorker;
            DeleteControlBandObject request;
            request.setControlBandID(band.number());
            // this-> is needed because the parameter userEmail was moved from in the initialiser
            // list.
            request.setUserEmail(this->userEmail);
            request.setReason(reason);
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &DeleteControlBandWorker::ControlBandDeleted, ReviewRunner::Pace::OneAtATime);

    BuildControlBandPanels();
}

RevisedControlbandWindow::~RevisedControlbandWindow() = default;

void RevisedControlbandWindow::BuildControlBandPanels()
{
    // A form is some two hundred widgets: each panel builds its own when it comes into view.
    auto* loader = new LazyPanelLoader(scrollArea(), this);
    // One pool is shared by every panel; the shared_ptr keeps it alive as long as any panel holds
    // it.
    const auto forms = std::make_shared<LazyFormPool<ControlBandPanel>>();
    for (int index = 0; index < runner->count(); ++index) {
        panelForms.append(new LazyControlBandPanel);
        panelForms.back()->shareForms(forms);
        loader->add(panelForms.back());
        addPanel(panelForms.back());
    }
    showPanels();

    connect(runner, &ReviewRunner::loaded, this, [this] {
        built = true;
        emit PanelsBuilt();
    });
    // With no records nothing is loaded and loaded is not awaited, so built is set here without
    // emitting PanelsBuilt.
    if (runner->count() == 0) {
        built = true;
        return;
    }
    // The detail worker answers a band with the signal of its kind; the runner is told of failures only
    // (GetDetailsError; a reply that fills the panel ends the wait as one it needs no signal for).
    runner->loadDetails(
        [this](const ReviewRecord& band) {
            // Each call takes the next panel: the factory relies on being called once per record,
            // in record order.
            const int index = nextDetail++;
            auto* worker = new GetControlBandDetailWorker(nullptr, controlTypeOf(controlTypes.value(index)));
            LazyControlBandPanel* panel = panelForms.at(index);
            // One generic lambda serves all five detail signals, whose record types differ; a
            // failed answer leaves the panel empty.
            const auto fill = [this, panel](bool status, const auto& record, const QString&) {
                if (!status)
                    return;
                // A form built later shows the record quietly: the box, if any, comes with the answer.
                if (commandPageOf(record.ControlTypeID) < 0)
                    Dialogs::critical(QStringLiteral("An invalid type was received."));
                // The record and labels are captured by value, so the closure stays valid after
                // this answer's handler returns.
                panel->fill([record, labels = labels](ControlBandPanel& form) {
                    form.ShowControlBandDetails(record, labels, false);
                    form.showKind(record);
                });
            };
            connect(worker, &GetControlBandDetailWorker::IOControlBandDetailsReady, this, fill);
            connect(worker, &GetControlBandDetailWorker::ConfControlBandDetailsReady, this, fill);
            connect(worker, &GetControlBandDetailWorker::TimeControlBandDetailsReady, this, fill);
            connect(worker, &GetControlBandDetailWorker::RFControlBandDetailsReady, this, fill);
            connect(worker, &GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady, this, fill);
            GetControlBandDetailsObject request;
            request.setControlBandID(band.number());
            worker->SetRequestData(request.toJson());
            return worker;
        },
        &GetControlBandDetailWorker::GetDetailsError, [](int, const QString& msg) { Dialogs::warning(msg); });
}

void RevisedControlbandWindow::ConfirmAction()
{
    // Action does nothing until every detail has answered, or when there are no bands.
    if (!built || runner->count() == 0)
        return;
    const QString question =
        QCoreApplication::translate("RevisedControlbandWindow", "Are you sure you want to ");
    const QString ending =
        QCoreApplication::translate("RevisedControlbandWindow", " control band(s)?\r\nReason:");
    if (mode) {
        // Only the bands not deleted yet, and nothing while a delete awaits its reply.
        const int pending = runner->pendingCount();
        // With every band already deleted, or while a delete awaits its reply, there is nothing to
        // confirm.
        if (pending > 0)
            runner->confirmAll(question + QStringLiteral("delete ") + QString::number(pending) + ending);
        return;
    }

    // A second enable/disable is refused while one is pending or once the runner has completed.
    if (enableDisableOut || runner->isComplete())
        return;
    // The page may be destroyed while the question is open; self then becomes null and nothing is
    // touched.
    QPointer<RevisedControlbandWindow> self(this);
    const std::optional<QString> answer = Dialogs::askReason(question + QStringLiteral("enable/disable ") +
                                                             QString::number(runner->count()) + ending);
    if (!self || !answer)
        return;
    EnableDisableControlBandObject request;
    request.setUserEmail(userEmail);
    for (const ReviewRecord& band : runner->records())
        request.addControlBandID(band.number());
    // A cancelled question returns above; an empty answer sends the request without a reason.
    if (!answer->isEmpty())
        request.setReason(*answer);
    enableDisableWorker->SetRequestData(request.toJson());
    // The flag is set before the send, so a click during the request is ignored.
    enableDisableOut = true;
    enableDisableWorker->SendRequest();
}

void RevisedControlbandWindow::EnableDisableFinished(bool status, const TableData& data)
{
    // Cleared before the outcome box, so after a failure Action can retry.
    enableDisableOut = false;
    QPointer<RevisedControlbandWindow> self(this);
    // self is checked again because the outcome box may outlive the page.
    if (Outcomes::showEnableDisableOutcome(status, data, QStringLiteral("Enable/Disable successful.")) &&
        self)
        emit ActionComplete();
}
