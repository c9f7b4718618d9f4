#pragma once

#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include "Frontend/controlbands/ControlBandDisplay.h"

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

private:
    QPointer<QWidget> panel;
    std::unique_ptr<Ui::AlterControlBandsWindow> ui;
};

// The page of swCommandInfo that shows a control type; -1 for a type outside 1 to 5.
int commandPageOf(int controlTypeID);

// A panel that builds its form only when it comes into view: until then it keeps the form's height and
// the steps that fill it. A review page of hundreds of bands then builds the forms the user scrolls to.
class LazyControlBandPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LazyControlBandPanel(QWidget* parent = nullptr);
    ~LazyControlBandPanel() override;

    // Fills the form now when it is built, else once it is.
    void fill(std::function<void(ControlBandPanel&)> step);
    void materialize();
    bool isMaterialized() const { return form != nullptr; }

private:
    std::unique_ptr<ControlBandPanel> form;
    QList<std::function<void(ControlBandPanel&)>> steps;
};
