#pragma once

#include "Frontend/services/ReportSummaryEditor.h"
#include "api/TableData.h"
#include "api/objects/services/stSERV_OBJECT.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

class AlterServiceWorker;
class GetOrganisationsWorker;
class GetParentsWorker;
class GetServiceDetailWorker;
class GetServiceFrequencyTypesWorker;
class GetUsersInOrganisationWorker;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QStandardItemModel;
class ReportBotEditor;
class ReportDataPlotEditor;

namespace Ui {
class AlterServicesWindow;
} // namespace Ui

// The page on which one report is created (New), edited (Edit) or shown (View). The page keeps the report's
// details, recipients and run schedules and sends the report; the summary tree, the data plot inputs and
// the bot inputs have editors of their own.
class AlterServicesWindow : public QWidget
{
    Q_OBJECT
public:
    // The summary tree's columns.
    using Column = ReportSummaryEditor::Column;
    static constexpr int ColumnCount = ReportSummaryEditor::ColumnCount;

    AlterServicesWindow(QWidget* parent, QString userEmail, bool isEdit, bool viewOnly, int serviceGroupID,
                        QString jwt);
    ~AlterServicesWindow() override;

    static QString GetItemText(enSERV_ITEM_TYPES type) { return ReportSummaryEditor::GetItemText(type); }
    static enSERV_ITEM_TYPES GetItemType(const QString& text)
    {
        return ReportSummaryEditor::GetItemType(text);
    }

    // The record the page would send, before its FrequencyTypeID is set.
    stSERV_OBJECT buildReport() const;

    Ui::AlterServicesWindow& form() { return *ui; }

public slots:
    void SubmitReport();

signals:
    void ActionComplete();

private:
    void RequestSites(bool parents);
    void SitesReady(bool status, TableData data);
    void chbReportCreateParentReportClicked(bool checked);
    void FrequencyTypesReady(bool status, TableData data);
    void cbReportsSiteActivated(int index);
    void UsersReady(bool status, TableData data);
    void ShowReportDetails(bool Status, stSERV_OBJECT service, QString msg);

    void checkFrequency(int frequencyTypeID);

    void AlterFinished(int box, bool Status, QString message);
    void submitTransportFailed(int box, const QString& error);

    QList<QCheckBox*> runScheduleBoxes() const;

    std::unique_ptr<Ui::AlterServicesWindow> ui;
    QString userEmail;
    QString jwt;
    bool isEdit = false;
    int serviceGroupID = 0;
    QList<QPair<QString, QString>> frequencyTypes;
    int organisationID = 0;
    QList<stSERV_USER> recipients;
    int requestsSent = 0;
    int repliesReceived = 0;
    QButtonGroup* runScheduleGroup = nullptr;
    // What an edit keeps of the loaded report that the page does not show.
    bool loadedIsParent = false;
    int loadedIntervalInMinutes = 0;
    int loadedServiceTypeID = 1;

    // The boxes whose request of the current submit has not yet succeeded; a submit while any reply is
    // outstanding sends nothing.
    int outstanding = 0;
    bool submitFailed = false;

    QStandardItemModel* sitesModel = nullptr;
    QStandardItemModel* usersModel = nullptr;

    GetOrganisationsWorker* sitesWorker = nullptr;
    GetParentsWorker* parentsWorker = nullptr;
    GetServiceFrequencyTypesWorker* frequencyTypesWorker = nullptr;
    GetUsersInOrganisationWorker* usersWorker = nullptr;
    GetServiceDetailWorker* detailWorker = nullptr;
    ReportSummaryEditor* summary = nullptr;
    ReportDataPlotEditor* dataPlots = nullptr;
    ReportBotEditor* bots = nullptr;
};
