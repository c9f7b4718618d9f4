/*
 * Declares the bot editor, which holds the report page's bot widgets by pointer and works on the
 * tree owned by a ReportSummaryEditor. Its list replies and button slots are private and wired in
 * the constructor, and requestCategories is the only call the owner makes after construction.
 */
#pragma once

#include "api/TableData.h"
#include "api/objects/services/stSERV_OBJECT.h"

#include <QObject>

class GetBotCategoriesWorker;
class GetBotInputParametersWorker;
class GetBotsInCategoryWorker;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class ReportSummaryEditor;

// The bot inputs of the report page: a bot chosen by category and type with its default parameters, or with
// one of its other parameters (a start and end time), added under the selected attachment.
class ReportBotEditor : public QObject
{
    Q_OBJECT
public:
    // The page creates these widgets; the editor only stores the pointers and connects to them.
    struct Widgets {
        QComboBox* category;
        QComboBox* type;
        QCheckBox* useDefaultParameter;
        QStackedWidget* parameterPages;
        QTableView* parameters;
        QComboBox* nonDefaultParameters;
        QDateTimeEdit* startDate;
        QDateTimeEdit* endDate;
        QPushButton* addBot;
    };

    ReportBotEditor(const Widgets& widgets, ReportSummaryEditor* summary, QObject* parent);
    ~ReportBotEditor() override;

    void requestCategories();

private:
    void BotCategoriesReady(bool status, TableData data);
    void cbReportBotCategoryActivated(int index);
    void BotsReady(bool status, TableData data);
    void cbReportBotTypeActivated(int index);
    void chbUseDefaultParameterClicked(bool checked);
    void RequestBotParameters(bool useDefaults);
    void BotParametersReady(bool status, TableData data, enSERV_BOT_PARAM_TYPES type);
    void cbReportNonDeafultParametersActivated(int index);
    void btnReportAddBotClicked();

    Widgets ui;
    ReportSummaryEditor* summary;
    // Set when a bot is chosen and reused by every parameter request until another bot is chosen.
    int selectedBotID = 0;
    QStandardItemModel* botCategoriesModel = nullptr;
    QStandardItemModel* botsModel = nullptr;
    // Backs the parameter table; null after an add until the next parameter reply.
    QStandardItemModel* botParametersModel = nullptr;
    QStandardItemModel* inputParametersModel = nullptr;
    GetBotCategoriesWorker* botCategoriesWorker;
    GetBotsInCategoryWorker* botsWorker;
    GetBotInputParametersWorker* botParametersWorker;
    // A second parameter worker, so that the other parameters are asked for alongside the time
    // parameters.
    GetBotInputParametersWorker* botOtherParametersWorker;
};
