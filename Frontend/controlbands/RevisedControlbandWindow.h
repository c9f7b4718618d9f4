#pragma once

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "api/TableData.h"
#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QString>

class LazyControlBandPanel;
class EnableDisableControlBandWorker;
class QAbstractItemModel;
class ReviewRunner;

// The review page of the control bands selected in the list: one read-only band form a band, each filled
// by its own detail request (on its control type's path), then a delete of each band (mode 1) or one
// enable/disable of them all (mode 0).
//
// The ids, types and titles of the selected rows are copied when the page opens. The panels show at once
// and fill one after another in the order of the selection; PanelsBuilt tells when the last has its
// answer, and Action does nothing before. Deletes go one at a time; a confirmation sends only the bands
// not deleted yet, and the page completes once every band is deleted.
class RevisedControlbandWindow : public ReviewPage
{
    Q_OBJECT
public:
    RevisedControlbandWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows, int mode,
                             QAbstractItemModel* model);
    ~RevisedControlbandWindow() override;

    // The list window's Action button.
    void ConfirmAction();

    bool panelsBuilt() const { return built; }

signals:
    void PanelsBuilt();

private:
    void BuildControlBandPanels();
    void EnableDisableFinished(bool status, const TableData& data);

    QString userEmail;
    bool mode;
    ReviewRunner* runner = nullptr;
    // The ControlTypeID of each record of the runner, copied with it.
    QList<int> controlTypes;
    QList<LazyControlBandPanel*> panelForms;
    ControlBandDisplay::ScheduleLabels labels;
    // Details are asked for one at a time in the order of the records: the next one asked is this.
    int nextDetail = 0;
    bool built = false;
    EnableDisableControlBandWorker* enableDisableWorker = nullptr;
    bool enableDisableOut = false;
};
