#pragma once

#include "api/TableData.h"
#include "api/objects/services/stSERV_OBJECT.h"
#include "common/ReviewPage.h"

#include <QList>
#include <QModelIndexList>
#include <QPair>
#include <QString>

#include <memory>

class EnableDisableServiceWorker;
template <typename Form> class LazyFormPanel;
class ReportPanel;
class GetServiceFrequencyTypesWorker;
class QAbstractItemModel;
class ReviewRunner;

namespace Ui {
class AlterServicesWindow;
} // namespace Ui

// The review page of the reports selected in the list: one read-only panel of report details per
// report, filled one detail request at a time once the run frequencies are known; the Action button
// deletes the reports one request at a time (mode 1) or enables and disables them in one request (mode 0).
//
// The ids and group names of the selected rows are copied when the page opens. A confirmation deletes
// only the reports this page has not deleted yet, and the page completes once every report is deleted.
class RevisedServicesWindow : public ReviewPage
{
    Q_OBJECT
public:
    RevisedServicesWindow(QWidget* parent, QString userEmail, QModelIndexList selectedRows, int mode,
                          QAbstractItemModel* listModel);
    ~RevisedServicesWindow() override;

    // The list window's Action button.
    void ConfirmAction();

    // Every panel has had its answer (or there was none to ask for).
    bool panelsBuilt() const { return built; }

    // Shows a report in a panel's form; frequencyTypes holds the (id, name) of each run-schedule box.
    static void ShowReportDetails(Ui::AlterServicesWindow& form, const stSERV_OBJECT& service,
                                  const QList<QPair<QString, QString>>& frequencyTypes);

signals:
    void PanelsBuilt();

private:
    void FrequencyTypesReady(bool status, TableData data);
    void BuildReportPanels();
    void EnableDisableFinished(bool status, const TableData& data);
    void noPanels();
    bool deleteInFlight() const;

    QString userEmail;
    bool deleteMode;
    ReviewRunner* runner = nullptr;
    // FrequencyTypeID and Type of the run-schedule boxes, in box order; fewer than four when the list
    // is shorter.
    QList<QPair<QString, QString>> frequencyTypes;
    QList<LazyFormPanel<ReportPanel>*> panels;
    bool built = false;
    GetServiceFrequencyTypesWorker* frequencyTypesWorker = nullptr;
    EnableDisableServiceWorker* enableDisableWorker = nullptr;
    bool enableDisableOut = false;
    bool switched = false;
};
