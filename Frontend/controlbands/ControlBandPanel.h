#pragma once

#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "common/FreshFields.h"
#include "common/LazyPanel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class AlterControlBandsWindow;
}

// One read-only copy of the band form, as the review page shows a selected band: the form only, with
// every group disabled, the trigger pages on their first page and the schedule tree's header set up.
// Combo boxes show the record's own texts; nothing is requested.
class ControlBandPanel
{
public:
    ControlBandPanel();
    ~ControlBandPanel();

    ControlBandPanel(const ControlBandPanel&) = delete;
    ControlBandPanel& operator=(const ControlBandPanel&) = delete;

    // The panel's widget; whoever takes it over (a layout) owns it from then on. One never taken over
    // goes with the panel.
    QWidget* widget() const { return panel; }
    Ui::AlterControlBandsWindow& form() const { return *ui; }

    // The common part: title, trigger, device, peripheral, trigger page and lists, site, target, type and
    // the command page of the type.
    // A type outside 1 to 5 leaves the command page as it is, with the critical box when reportInvalidType.
    void ShowControlBandDetails(
        const stCTRL_OBJECT& record,
        const ControlBandDisplay::ScheduleLabels& labels = ControlBandDisplay::ScheduleLabels(),
        bool reportInvalidType = true);

    // The kind step: the command text and the command fields of each control type.
    void showKind(const stCTRL_IO_OBJECT& record);
    void showKind(const stCTRL_CONF_OBJECT& record);
    void showKind(const stCTRL_TIME_OBJECT& record);
    void showKind(const stCTRL_RF_OBJECT& record);
    void showKind(const stCTRL_SUNSYNCDEYE_OBJECT& record);

    // Puts the form back to what the constructor built, so that it may show another band.
    void clear();

private:
    QPointer<QWidget> panel;
    std::unique_ptr<Ui::AlterControlBandsWindow> ui;
    FreshFields fresh;
    bool freshNotificationsStretch = false;
};

// The page of swCommandInfo that shows a control type; -1 for a type outside 1 to 5.
int commandPageOf(int controlTypeID);

inline QWidget* formWidget(ControlBandPanel& panel)
{
    return panel.widget();
}

// A band's panel on the review page: the form is built when it comes into view.
class LazyControlBandPanel : public LazyFormPanel<ControlBandPanel>
{
    Q_OBJECT
public:
    explicit LazyControlBandPanel(QWidget* parent = nullptr);
};
