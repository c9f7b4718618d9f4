/*
 * Builds the read-only report form shown in a review panel. It sets up the generated form, drops
 * the editing groups and the create-parent box, disables the detail inputs, and captions or hides
 * each run-schedule box from the frequency list. Last, it records the inputs in `fresh` and saves
 * the users table's size policy, which is kept apart because clear() puts it back separately.
 */
#include "Frontend/services/ReportPanel.h"

#include "common/PageLayout.h"
#include "ui_AlterServicesWindow.h"

#include <initializer_list>

ReportPanel::ReportPanel(const QList<QPair<QString, QString>>& frequencyTypes, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AlterServicesWindow>())
{
    ui->setupUi(this);
    // Only the details group shows; nothing here touches the editing groups' fields.
    dropHiddenParts({ui->gbReportAttachments, ui->gbReportDataPlot, ui->gbReportBots, ui->gbReportSummary});
    ui->chbReportCreateParentReport->hide();
    ui->tbReportUsers->setFixedHeight(200);
    for (QWidget* input :
         std::initializer_list<QWidget*>{ui->cbReportsSite, ui->edtReportGroupName, ui->sbReportRunTime})
        input->setEnabled(false);
    const QList<QCheckBox*> boxes{ui->chbReportRunSchedule1, ui->chbReportRunSchedule2,
                                  ui->chbReportRunSchedule3, ui->chbReportRunSchedule4};
    // Box k takes the name of frequency type k. With three types, boxes 0 to 2 get captions and
    // box 3 is hidden; with none, all four are hidden.
    for (int box = 0; box < int(boxes.size()); ++box) {
        boxes.at(box)->setEnabled(false);
        // A frequency list shorter than the boxes leaves the rest without a frequency: not shown.
        if (box < frequencyTypes.size())
            boxes.at(box)->setText(frequencyTypes.at(box).second);
        else
            boxes.at(box)->hide();
    }
    // This runs after the disabling and captioning, so what clear() restores is the finished
    // read-only state.
    fresh.keep({ui->cbReportsSite, ui->edtReportGroupName, ui->sbReportRunTime, ui->chbReportRunSchedule1,
                ui->chbReportRunSchedule2, ui->chbReportRunSchedule3, ui->chbReportRunSchedule4});
    // ShowReportDetails switches the table to AdjustToContents, so clear() sets this saved policy
    // back by hand.
    freshUsersPolicy = ui->tbReportUsers->sizeAdjustPolicy();
    PageLayout::fitPage(this);
}

void ReportPanel::clear()
{
    fresh.restore();
    clearTable(ui->tbReportUsers, true);
    ui->tbReportUsers->setSizeAdjustPolicy(freshUsersPolicy);
}

ReportPanel::~ReportPanel() = default;
