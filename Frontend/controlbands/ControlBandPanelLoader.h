#pragma once

#include "Frontend/controlbands/ControlBandPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class GetControlBandDetailWorker;

// Fills one review panel from its band's own detail request. Finished comes exactly once: after the
// details are shown, after a failed reply (a warning box) or after a transport failure (the "Status: "
// box), also for a band whose type has no detail path.
class ControlBandPanelLoader : public QObject
{
    Q_OBJECT
public:
    ControlBandPanelLoader(QObject* parent, int controlBandID, int controlTypeID,
                           ControlBandDisplay::ScheduleLabels labels = ControlBandDisplay::ScheduleLabels());

    // The panel's widget, to be taken over by a layout before the loader goes.
    QWidget* panel() const { return form.widget(); }
    void start();
    bool isFinished() const { return done; }

signals:
    void finished();

private:
    template <typename Kind> void PanelDetailsReady(bool status, const Kind& record, const QString& msg);
    void finish();

    ControlBandPanel form;
    GetControlBandDetailWorker* worker = nullptr;
    int controlBandID;
    ControlBandDisplay::ScheduleLabels labels;
    bool done = false;
};
