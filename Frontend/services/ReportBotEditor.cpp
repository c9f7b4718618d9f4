/*
 * Drives the bot inputs of the report page through a chain of server lists. A chosen category asks
 * for its bots, a chosen bot asks for its parameters, and the add button turns the current choices
 * into a bot item with parameter children under the selected attachment of the summary tree. Each
 * list reply replaces a model owned by this editor and shown in a combo box or the parameter
 * table. Every request goes out through sendLatest, and both parameter workers report to one slot
 * that tells their replies apart by the type each worker was given before sending.
 */
#include "Frontend/services/ReportBotEditor.h"

#include "Frontend/services/ReportLists.h"
#include "Frontend/services/ReportSummaryEditor.h"
#include "api/objects/services/GetBotInputParametersObject.h"
#include "api/objects/services/GetBotsInCategoryObject.h"
#include "api/workers/services/GetBotCategoriesWorker.h"
#include "api/workers/services/GetBotInputParametersWorker.h"
#include "api/workers/services/GetBotsInCategoryWorker.h"
#include "common/ComboChoice.h"
#include "common/Dialogs.h"
#include "common/Outcomes.h"
#include "common/PageLayout.h"
#include "common/TableHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidgetItem>

#include <initializer_list>

using namespace ReportLists;

namespace {

const QString AddBotText = QStringLiteral("        Add          ");
// The format of the values stored for a start and end time pair.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The summary tree's columns that bot and parameter items are written into; a parameter item fills
// the name, kind, code, value and UOM columns.
constexpr int ColName = ReportSummaryEditor::ColName;
constexpr int ColKind = ReportSummaryEditor::ColKind;
constexpr int ColBotID = ReportSummaryEditor::ColBotID;
constexpr int ColParameterCode = ReportSummaryEditor::ColParameterCode;
constexpr int ColParameterValue = ReportSummaryEditor::ColParameterValue;
constexpr int ColParameterUOM = ReportSummaryEditor::ColParameterUOM;

QString GetItemText(enSERV_ITEM_TYPES type)
{
    return ReportSummaryEditor::GetItemText(type);
}

} // namespace

ReportBotEditor::ReportBotEditor(const Widgets& widgets, ReportSummaryEditor* summary, QObject* parent)
    : QObject(parent)
    , ui(widgets)
    , summary(summary)
    , botCategoriesWorker(new GetBotCategoriesWorker(this))
    , botsWorker(new GetBotsInCategoryWorker(this))
    , botParametersWorker(new GetBotInputParametersWorker(this))
    , botOtherParametersWorker(new GetBotInputParametersWorker(this))
{
    // Each list reply lands in a slot that rebuilds the matching model.
    connect(botCategoriesWorker, &GetBotCategoriesWorker::AllBotCategoriesReady, this,
            &ReportBotEditor::BotCategoriesReady);
    connect(botsWorker, &GetBotsInCategoryWorker::AllBotsInCategoryReady, this, &ReportBotEditor::BotsReady);
    // The reply's type, set on the worker before each request, decides whether it fills the time
    // list or the parameter table.
    for (GetBotInputParametersWorker* worker : {botParametersWorker, botOtherParametersWorker})
        connect(worker, &GetBotInputParametersWorker::AllBotsInputParametersReady, this,
                &ReportBotEditor::BotParametersReady);
    // The list is typed as ManagementAPIWorker so that one connect serves all four workers.
    for (ManagementAPIWorker* worker : std::initializer_list<ManagementAPIWorker*>{
             botCategoriesWorker, botsWorker, botParametersWorker, botOtherParametersWorker})
        connect(worker, &ManagementAPIWorker::WorkerError, this, &Outcomes::showWorkerError);

    connect(ui.category, &QComboBox::activated, this, &ReportBotEditor::cbReportBotCategoryActivated);
    connect(ui.type, &QComboBox::activated, this, &ReportBotEditor::cbReportBotTypeActivated);
    connect(ui.useDefaultParameter, &QCheckBox::clicked, this,
            &ReportBotEditor::chbUseDefaultParameterClicked);
    connect(ui.nonDefaultParameters, &QComboBox::activated, this,
            &ReportBotEditor::cbReportNonDeafultParametersActivated);
    connect(ui.addBot, &QPushButton::clicked, this, &ReportBotEditor::btnReportAddBotClicked);

    // Page 0 holds the default parameter table and page 1 is shown when defaults are turned off;
    // the editor starts on the default page.
    ui.parameterPages->setCurrentIndex(0);
    ui.addBot->setText(AddBotText);
}

ReportBotEditor::~ReportBotEditor() = default;

void ReportBotEditor::requestCategories()
{
    // Starts the chain; nothing else asks for categories, so the owner must call this before a
    // category can be chosen.
    botCategoriesWorker->SendRequest();
}

void ReportBotEditor::BotCategoriesReady(bool status, TableData data)
{
    // On failure the current list stays as it was and the failure is shown.
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The box shows column 1 of the reply and keeps the category ID in column 0, which is read
    // back on activation.
    showModel(ui.category, botCategoriesModel, data, this);
}

void ReportBotEditor::cbReportBotCategoryActivated(int index)
{
    // An activation that isChoice rejects sends nothing and leaves the bot box as it was.
    if (!isChoice(ui.category, index))
        return;
    GetBotsInCategoryObject request;
    request.setCategoryID(number(cell(botCategoriesModel, index, 0)));
    botsWorker->SetRequestData(request.toJson());
    sendLatest(botsWorker);
    // The bot box is enabled only once a category has been chosen; the add button disables it
    // again.
    ui.type->setEnabled(true);
}

void ReportBotEditor::BotsReady(bool status, TableData data)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    showModel(ui.type, botsModel, data, this);
}

void ReportBotEditor::cbReportBotTypeActivated(int index)
{
    if (!isChoice(ui.type, index))
        return;
    // Choosing a bot always starts on the defaults: the page, the check box and the request are
    // all reset, whatever was shown for the previous bot.
    ui.parameterPages->setCurrentIndex(0);
    ui.useDefaultParameter->setChecked(true);
    // Kept for the requests the default check box sends later without a new bot choice.
    selectedBotID = number(cell(botsModel, index, 0));
    RequestBotParameters(true);
}

void ReportBotEditor::chbUseDefaultParameterClicked(bool checked)
{
    if (checked) {
        ui.parameterPages->setCurrentIndex(0);
        // Default parameters are shown read-only; turning defaults off leaves the edit triggers as
        // they are.
        ui.parameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        ui.parameterPages->setCurrentIndex(1);
    }
    // Each toggle asks again, so the lists follow the current mode for selectedBotID.
    RequestBotParameters(checked);
}

void ReportBotEditor::RequestBotParameters(bool useDefaults)
{
    GetBotInputParametersObject request;
    request.setBotID(selectedBotID);
    botParametersWorker->SetRequestData(request.toJson());
    // With defaults one request goes out; without them the same bot ID is sent twice, as
    // enTimeParameters for the choice box and as enOtherParameters for the table.
    botParametersWorker->setParameterType(useDefaults ? enDefaultParameters : enTimeParameters);
    sendLatest(botParametersWorker);
    if (!useDefaults) {
        botOtherParametersWorker->SetRequestData(request.toJson());
        botOtherParametersWorker->setParameterType(enOtherParameters);
        sendLatest(botOtherParametersWorker);
    }
}

void ReportBotEditor::BotParametersReady(bool status, TableData data, enSERV_BOT_PARAM_TYPES type)
{
    if (!status) {
        Outcomes::showListFailure(data);
        return;
    }
    // The default and other kinds both replace the table, so it shows whichever of them arrived
    // last.
    if (type == enTimeParameters) {
        showModel(ui.nonDefaultParameters, inputParametersModel, data, this);
    } else if (type == enDefaultParameters || type == enOtherParameters) {
        // The old selection is cleared before the model is swapped.
        if (ui.parameters->selectionModel())
            ui.parameters->selectionModel()->clear();
        botParametersModel = tableToModel(data);
        Outcomes::replaceModel(ui.parameters, botParametersModel);
        // Columns 0, 2 and 4 are hidden; the add button still reads the code from column 0 and the
        // UOM from column 4 of the model.
        PageLayout::hideAndStretch(ui.parameters->horizontalHeader(), {0, 2, 4});
    }
}

void ReportBotEditor::cbReportNonDeafultParametersActivated(int index)
{
    if (!isChoice(ui.nonDefaultParameters, index))
        return;
    // Only ST and ET enable the time editors; another code leaves them as they were.
    const QString code = cell(inputParametersModel, index, 0);
    if (code == QLatin1String("ST") || code == QLatin1String("ET")) {
        ui.startDate->setEnabled(true);
        ui.endDate->setEnabled(true);
    }
}

void ReportBotEditor::btnReportAddBotClicked()
{
    QTreeWidgetItem* selectedItem = summary->selectedSummaryItem();
    const int botRow = chosenRow(ui.type);
    // A category and a bot must both be chosen, checked before the selection, so this message
    // shows even when no attachment is selected.
    if (chosenRow(ui.category) < 0 || botRow < 0) {
        Dialogs::critical(QStringLiteral("Please select a bot category and type."));
        return;
    }
    // A bot belongs under an attachment; under anything else it would be lost at submit.
    if (!selectedItem || selectedItem->text(ColKind) != GetItemText(enAttachment))
        return;
    // The summary is told an enBot is being added before the item is built.
    summary->setCurrentItemType(enBot);
    // The bot has no parent until the end, so each failed check below deletes it and the tree
    // stays unchanged.
    auto* bot = new QTreeWidgetItem;
    bot->setText(ColName, ui.type->currentText());
    bot->setText(ColKind, GetItemText(enBot));
    bot->setText(ColBotID, cell(botsModel, botRow, 0));

    // Each parameter becomes a child of the bot, with its name from column 1, its code from column
    // 0, its UOM from column 4 and the given value.
    auto addParameter = [bot](const QAbstractItemModel* model, int row, const QString& value) {
        auto* item = new QTreeWidgetItem(bot);
        item->setText(ColName, cell(model, row, 1));
        item->setText(ColKind, GetItemText(enBotParameter));
        item->setText(ColParameterCode, cell(model, row, 0));
        item->setText(ColParameterValue, value);
        item->setText(ColParameterUOM, cell(model, row, 4));
    };
    // Every row of the table is added with its column 3 value; with no table model, as after an
    // earlier add, none are added.
    if (botParametersModel) {
        ui.parameters->selectAll();
        for (int row = 0; row < botParametersModel->rowCount(); ++row)
            addParameter(botParametersModel, row, cell(botParametersModel, row, 3));
    }

    // A non-default parameter is added only when defaults are off and the time list has rows;
    // otherwise only the table rows go in.
    if (!ui.useDefaultParameter->isChecked() && inputParametersModel &&
        inputParametersModel->rowCount() > 0) {
        const int input = chosenRow(ui.nonDefaultParameters);
        if (input < 0) {
            delete bot;
            Dialogs::critical(QStringLiteral("Please select a non default parameter."));
            return;
        }
        const QString code = cell(inputParametersModel, input, 0);
        // Any code but ST or ET adds just the chosen row with its own column 3 value.
        if (code != QLatin1String("ST") && code != QLatin1String("ET")) {
            addParameter(inputParametersModel, input, cell(inputParametersModel, input, 3));
        } else {
            const QDateTime start = ui.startDate->dateTime();
            const QDateTime end = ui.endDate->dateTime();
            // Equal times are rejected as well as a start after the end; a start and an end both
            // at 10:00 on the same day show the error and add nothing.
            if (start >= end) {
                delete bot;
                Dialogs::critical(QStringLiteral("Start time cannot be greater than or equal to end time."));
                return;
            }
            int startRow = -1;
            int endRow = -1;
            // Choosing either ST or ET adds both: each code's row is searched for, the last one if
            // a code repeats. Choosing ET in a list of ST, ET, X adds ST with the start time and
            // ET with the end time.
            for (int row = 0; row < inputParametersModel->rowCount(); ++row) {
                const QString rowCode = cell(inputParametersModel, row, 0);
                if (rowCode == QLatin1String("ST"))
                    startRow = row;
                else if (rowCode == QLatin1String("ET"))
                    endRow = row;
            }
            // A list without one of the two codes: only the member whose row exists is added.
            if (startRow >= 0)
                addParameter(inputParametersModel, startRow, start.toString(DateTimeFormat));
            if (endRow >= 0)
                addParameter(inputParametersModel, endRow, end.toString(DateTimeFormat));
        }
    }
    // The bot joins the tree only after every check has passed.
    selectedItem->addChild(bot);
    selectedItem->setExpanded(true);

    // After an add, botParametersModel is cleared, so a second add without a new bot choice adds
    // no default parameters; the category and bot choices are cleared and the bot box stays
    // disabled until a category is chosen again.
    Outcomes::replaceModel(ui.parameters, new QStandardItemModel);
    botParametersModel = nullptr;
    ui.parameterPages->setCurrentIndex(0);
    ui.category->setCurrentIndex(-1);
    emptyModel(ui.type, botsModel, this);
    ui.type->setEnabled(false);
}
