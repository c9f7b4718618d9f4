#pragma once

#include "api/TableData.h"
#include "api/objects/services/stSERV_OBJECT.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <memory>

class AlterServiceWorker;
class GetBotCategoriesWorker;
class GetBotInputParametersWorker;
class GetBotsInCategoryWorker;
class GetDeviceParametersWorker;
class GetDevicesInOrganisationWorker;
class GetOrganisationsWorker;
class GetParentsWorker;
class GetServiceDetailWorker;
class GetServiceFrequencyTypesWorker;
class GetUsersInOrganisationWorker;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QStandardItemModel;
class QTreeWidgetItem;

namespace Ui {
class AlterServicesWindow;
} // namespace Ui

// The kinds of the summary tree's items; column 1 of an item holds the kind's text.
enum enSERV_ITEM_TYPES {
    enAttachment = 0,
    enBot = 1,
    enDataPlot = 2,
    enBotParameter = 3,
    enDataPlotParameter = 4
};

// The page on which one report is created (New), edited (Edit) or shown (View). The summary tree holds
// the report's attachments with their bots and data plots; the hidden columns carry the ids sent back.
class AlterServicesWindow : public QWidget
{
    Q_OBJECT
public:
    // The summary tree's columns.
    enum Column {
        ColName = 0,
        ColKind = 1,
        ColParameterID = 2,
        ColBotID = 3,
        ColParameterCode = 4,
        ColParameterValue = 5,
        ColParameterUOM = 6,
        ColServiceGroupID = 7,
        ColServiceID = 8,
        ColDataPlotID = 9,
        ColDataPlotsInServiceID = 10,
        ColBotsInServiceID = 11,
        ColumnCount = 12
    };

    AlterServicesWindow(QWidget* parent, QString userEmail, bool isEdit, bool viewOnly, int serviceGroupID,
                        QString jwt);
    ~AlterServicesWindow() override;

    static QString GetItemText(enSERV_ITEM_TYPES type);
    static enSERV_ITEM_TYPES GetItemType(const QString& text);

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
    void DevicesReady(bool status, TableData data);
    void cbReportDevicesActivated(int index);
    void ParametersReady(bool status, TableData data);
    void BotCategoriesReady(bool status, TableData data);
    void cbReportBotCategoryActivated(int index);
    void BotsReady(bool status, TableData data);
    void cbReportBotTypeActivated(int index);
    void chbUseDefaultParameterClicked(bool checked);
    void RequestBotParameters(bool useDefaults);
    void BotParametersReady(bool status, TableData data, enSERV_BOT_PARAM_TYPES type);
    void cbReportNonDeafultParametersActivated(int index);
    void ShowReportDetails(bool Status, stSERV_OBJECT service, QString msg);

    void twReportsSummaryItemClicked(QTreeWidgetItem* item, int column);
    void twReportsSummarySelectionChanged();
    void btnReportAddAttachmentClicked();
    void btnReportAddDataPlotClicked();
    void btnReportAddParameterClicked();
    void btnReportAddBotClicked();
    void btnReportRemoveClicked();
    void btnReportCancelClicked();
    void btnReportUpClicked();
    void btnReportDownClicked();
    void SetupSummaryItemUI(enSERV_ITEM_TYPES type);
    void UpdateMoveButtons();
    void loadTree(const stSERV_OBJECT& service);
    void checkFrequency(int frequencyTypeID);
    void clearTreeSelection();

    void AlterFinished(int box, bool Status, QString message);
    void submitTransportFailed(int box, const QString& error);

    QList<QCheckBox*> runScheduleBoxes() const;
    void showModel(QComboBox* box, QStandardItemModel*& model, const TableData& data);
    void emptyModel(QComboBox* box, QStandardItemModel*& model);

    std::unique_ptr<Ui::AlterServicesWindow> ui;
    QString userEmail;
    QString jwt;
    bool isEdit = false;
    int serviceGroupID = 0;
    QList<QPair<QString, QString>> frequencyTypes;
    int organisationID = 0;
    QList<stSERV_USER> recipients;
    int selectedBotID = 0;
    int requestsSent = 0;
    int repliesReceived = 0;
    QTreeWidgetItem* selectedItem = nullptr;
    enSERV_ITEM_TYPES currentItemType = enAttachment;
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
    QStandardItemModel* devicesModel = nullptr;
    QStandardItemModel* parametersModel = nullptr;
    QStandardItemModel* botCategoriesModel = nullptr;
    QStandardItemModel* botsModel = nullptr;
    QStandardItemModel* botParametersModel = nullptr;
    QStandardItemModel* inputParametersModel = nullptr;

    GetOrganisationsWorker* sitesWorker = nullptr;
    GetParentsWorker* parentsWorker = nullptr;
    GetServiceFrequencyTypesWorker* frequencyTypesWorker = nullptr;
    GetUsersInOrganisationWorker* usersWorker = nullptr;
    GetDevicesInOrganisationWorker* devicesWorker = nullptr;
    GetDeviceParametersWorker* parametersWorker = nullptr;
    GetBotCategoriesWorker* botCategoriesWorker = nullptr;
    GetBotsInCategoryWorker* botsWorker = nullptr;
    GetBotInputParametersWorker* botParametersWorker = nullptr;
    GetBotInputParametersWorker* botOtherParametersWorker = nullptr;
    GetServiceDetailWorker* detailWorker = nullptr;
};
