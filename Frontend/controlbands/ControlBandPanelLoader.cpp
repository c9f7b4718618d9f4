/*
 * Sends one band's detail request through a shared detail worker and fills this loader's
 * ControlBandPanel from whichever typed reply comes back. The constructor connects the worker's
 * five typed detail signals to one template slot, and its failure and transport-error signals to
 * lambdas. Every handler returns at once when done is set and otherwise ends in finish, so only
 * the first answer counts and finished is emitted once.
 */
#include "Frontend/controlbands/ControlBandPanelLoader.h"

#include "api/objects/controlbands/ControlBandObject.h"
#include "api/workers/controlbands/GetControlBandDetailWorker.h"
#include "common/Dialogs.h"

ControlBandPanelLoader::ControlBandPanelLoader(QObject* parent, GetControlBandDetailWorker* worker,
                                               int controlBandID, ControlBandDisplay::ScheduleLabels labels)
    : QObject(parent)
    , worker(worker)
    , controlBandID(controlBandID)
    , labels(std::move(labels))
{
    connect(worker, &GetControlBandDetailWorker::IOControlBandDetailsReady, this,
            &ControlBandPanelLoader::PanelDetailsReady<stCTRL_IO_OBJECT>);
    connect(worker, &GetControlBandDetailWorker::ConfControlBandDetailsReady, this,
            &ControlBandPanelLoader::PanelDetailsReady<stCTRL_CONF_OBJECT>);
    connect(worker, &GetControlBandDetailWorker::RFControlBandDetailsReady, this,
            &ControlBandPanelLoader::PanelDetailsReady<stCTRL_RF_OBJECT>);
    connect(worker, &GetControlBandDetailWorker::TimeControlBandDetailsReady, this,
            &ControlBandPanelLoader::PanelDetailsReady<stCTRL_TIME_OBJECT>);
    connect(worker, &GetControlBandDetailWorker::SunSynkDeyeControlBandDetailsReady, this,
            &ControlBandPanelLoader::PanelDetailsReady<stCTRL_SUNSYNCDEYE_OBJECT>);
    // A failed detail reply shows its message as a warning and finishes without the transport
    // flag.
    connect(worker, &GetControlBandDetailWorker::GetDetailsError, this, [this](QString msg) {
        if (done)
            return;
        Dialogs::warning(msg);
        finish();
    });
    // Transport errors arrive through the ManagementAPIWorker base signal and finish with
    // transportFailed true.
    connect(worker, &ManagementAPIWorker::WorkerError, this, [this](QString error) {
        if (done)
            return;
        Dialogs::critical(QStringLiteral("Status: ") + error);
        finish(true);
    });
}

void ControlBandPanelLoader::start()
{
    // The request body carries only the band ID and is set on the worker before sending.
    GetControlBandDetailsObject request;
    request.setControlBandID(controlBandID);
    worker->SetRequestData(request.toJson());
    worker->SendRequest();
}

template <typename Kind>
void ControlBandPanelLoader::PanelDetailsReady(bool status, const Kind& record, const QString& msg)
{
    if (done)
        return;
    // panel() reads a QPointer, so it is null once the widget is deleted; the reply then fills
    // nothing but still finishes. The common fields are shown before the type's command page.
    if (status && panel()) {
        form.ShowControlBandDetails(record, labels);
        form.showKind(record);
    } else if (!status) {
        Dialogs::warning(msg);
    }
    finish();
}

void ControlBandPanelLoader::finish(bool transportFailed)
{
    done = true;
    emit finished(transportFailed);
}
