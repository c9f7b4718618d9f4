#pragma once

#include "Frontend/controlbands/ControlBandPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class GetControlBandDetailWorker;

// Fills one review panel from its band's detail request, sent through the detail worker of the band's
// control type. Finished comes exactly once: after the details are shown, after a failed reply (a warning
// box) or after a transport failure (the "Status: " box), also for a band whose type has no detail path.
// One request of a worker is out at a time, so the worker's next answer is this band's.
class ControlBandPanelLoader : public QObject
{
    Q_OBJECT
public:
    ControlBandPanelLoader(QObject* parent, GetControlBandDetailWorker* worker, int controlBandID,
                           ControlBandDisplay::ScheduleLabels labels = ControlBandDisplay::ScheduleLabels());

    // The panel's widget, to be taken over by a layout before the loader goes.
    QWidget* panel() const { return form.widget(); }
    void start();
    bool isFinished() const { return done; }

signals:
    // transportFailed: the worker may still deliver this band's reply, so it must not serve another.
    void finished(bool transportFailed);

private:
    template <typename Kind> void PanelDetailsReady(bool status, const Kind& record, const QString& msg);
    void finish(bool transportFailed = false);

    ControlBandPanel form;
    GetControlBandDetailWorker* worker = nullptr;
    int controlBandID;
    ControlBandDisplay::ScheduleLabels labels;
    bool done = false;
};
