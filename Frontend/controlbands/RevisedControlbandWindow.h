#pragma once

#include "Frontend/controlbands/ControlBandDisplay.h"
#include "api/TableData.h"

#include <QHash>
#include <QList>
#include <QModelIndexList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class ControlBandPanelLoader;
class EnableDisableControlBandWorker;
class GetControlBandDetailWorker;
class QAbstractItemModel;
class QVBoxLayout;

namespace Ui {
class DeleteWindow;
}

// The review page of the control bands selected in the list: one read-only band form a band, each filled
// by its own detail request, then a delete of each band (mode 1) or one enable/disable of them all
// (mode 0).
//
// The selected rows are read once, when the page opens. The panels are filled one after another, in the
// order of the selection, without a nested event loop: the page shows at once and PanelsBuilt tells when
// the last panel has its answer; until then Action does nothing. Deletes go one at a time; a confirmation
// sends only the bands not deleted yet, and the page completes once every band is deleted.
class RevisedControlbandWindow : public QWidget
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
    void ActionComplete();
    void PanelsBuilt();

private:
    struct Band {
        int controlBandID = 0;
        int controlTypeID = 0;
        QString title;
        bool deleted = false;
    };

    void BuildControlBandPanels();
    void BuildNextControlBandPanel();
    void DeleteNextControlBand();
    void DeleteFinished(int band, bool Status, const QString& message);
    void EnableDisableFinished(bool status, const TableData& data);
    void showWorkerError(const QString& error);
    void completeOnce();

    std::unique_ptr<Ui::DeleteWindow> ui;
    QString userEmail;
    bool mode;
    QString reason;
    QList<Band> selectedBands;
    // Indexes into selectedBands still to delete in this confirmation, first in, first out.
    QList<int> deleteQueue;
    // The band whose delete awaits its reply; -1 when none does.
    int currentDelete = -1;
    bool enableDisableOut = false;
    bool completed = false;
    ControlBandDisplay::ScheduleLabels labels;
    EnableDisableControlBandWorker* enableDisableWorker = nullptr;

    // The detail worker of each control type, shared by the panels of that type.
    QHash<int, GetControlBandDetailWorker*> detailWorkers;
    QWidget* panelContainer = nullptr;
    QVBoxLayout* panelLayout = nullptr;
    int nextPanel = 0;
    QPointer<ControlBandPanelLoader> loading;
    bool built = false;
};
