/*
 * Runs the report's summary tree. Attachments sit at the top level, with bots and data plots under
 * them and parameters under those. Each item is tagged by the kind text in ColKind and carries its
 * ids in the hidden columns. Clicks and selection changes set selectedItem and currentItemType.
 * SetupSummaryItemUI uses them to open or close the data plot and bot inputs, and
 * UpdateMoveButtons uses them for up and down. loadTree fills the tree from a fetched report,
 * attachments() reads it back into request structures, and treeFault vets it before a submit.
 * Kinds are matched by text, so GetItemText and GetItemType must stay in step.
 */
#include "Frontend/services/ReportSummaryEditor.h"

#include "Frontend/services/ReportLists.h"
#include "common/Dialogs.h"
#include "common/PageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using ReportLists::number;

namespace {

// The two captions the add buttons switch between. A selected attachment or data plot turns its
// own button to RenameText, and SetupSummaryItemUI sets every other case back to AddText.
const QString AddText = QStringLiteral("        Add         ");
const QString RenameText = QStringLiteral("     Rename     ");

} // namespace

ReportSummaryEditor::ReportSummaryEditor(const Widgets& widgets, QObject* parent)
    : QObject(parent)
    , ui(widgets)
{
    // Only clicks in column 0 change the inputs; twReportsSummaryItemClicked ignores the others.
    connect(ui.tree, &QTreeWidget::itemClicked, this, &ReportSummaryEditor::twReportsSummaryItemClicked);
    connect(ui.tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReportSummaryEditor::twReportsSummarySelectionChanged);
    connect(ui.addAttachment, &QPushButton::clicked, this,
            &ReportSummaryEditor::btnReportAddAttachmentClicked);
    connect(ui.remove, &QPushButton::clicked, this, &ReportSummaryEditor::btnReportRemoveClicked);
    connect(ui.cancel, &QPushButton::clicked, this, &ReportSummaryEditor::btnReportCancelClicked);
    connect(ui.up, &QPushButton::clicked, this, &ReportSummaryEditor::btnReportUpClicked);
    connect(ui.down, &QPushButton::clicked, this, &ReportSummaryEditor::btnReportDownClicked);

    // Every id column is passed to hideAndStretch; only ColName and ColKind are left out of the
    // list.
    PageLayout::hideAndStretch(ui.tree->header(),
                               {ColParameterID, ColBotID, ColParameterCode, ColParameterValue,
                                ColParameterUOM, ColServiceGroupID, ColServiceID, ColDataPlotID,
                                ColDataPlotsInServiceID, ColBotsInServiceID});
    ui.addAttachment->setText(AddText);
    ui.addDataPlot->setText(AddText);
    // Nothing in this class shows these again: later code only enables or disables them.
    ui.up->hide();
    ui.down->hide();
}

ReportSummaryEditor::~ReportSummaryEditor() = default;

// enAttachment breaks out to the shared return. Any value outside the five cases therefore reads
// "Attachment" as well.
QString ReportSummaryEditor::GetItemText(enSERV_ITEM_TYPES type)
{
    switch (type) {
    case enBot:
        return QStringLiteral("Bot");
    case enDataPlot:
        return QStringLiteral("Data Plot");
    case enBotParameter:
        return QStringLiteral("Bot Parameter");
    case enDataPlotParameter:
        return QStringLiteral("Data Plot Parameter");
    case enAttachment:
        break;
    }
    return QStringLiteral("Attachment");
}

// The inverse of GetItemText, tried over the four named kinds. Any other text maps to
// enAttachment. For example, "Bot" gives enBot, and "Plot" gives enAttachment.
enSERV_ITEM_TYPES ReportSummaryEditor::GetItemType(const QString& text)
{
    for (enSERV_ITEM_TYPES type : {enBot, enDataPlot, enBotParameter, enDataPlotParameter}) {
        if (text == GetItemText(type))
            return type;
    }
    return enAttachment;
}

// The order matters. SetupSummaryItemUI first enables up and down just because an item exists, and
// UpdateMoveButtons then narrows that by the item's position.
void ReportSummaryEditor::twReportsSummaryItemClicked(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !item)
        return;
    currentItemType = GetItemType(item->text(ColKind));
    selectedItem = item;
    SetupSummaryItemUI(currentItemType);
    UpdateMoveButtons();
}

// With no selection, the type passed does not matter: selectedItem is null, so SetupSummaryItemUI
// stops after closing everything. With several items selected, the last in the list wins. This
// path does not call SetupSummaryItemUI, so the inputs keep what the last click opened.
void ReportSummaryEditor::twReportsSummarySelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = ui.tree->selectedItems();
    if (selected.isEmpty()) {
        selectedItem = nullptr;
        SetupSummaryItemUI(enDataPlotParameter);
        return;
    }
    for (QTreeWidgetItem* item : selected) {
        selectedItem = item;
        currentItemType = GetItemType(item->text(ColKind));
        UpdateMoveButtons();
    }
}

// Every input is first closed and its caption reset, so each call starts from the same state. An
// attachment then opens the data plot name, its add button, the bot category, the
// default-parameter box, the bot parameters and the non-default list. A data plot opens its
// rename, the devices and add-parameter. Bots and parameters leave all closed. The parameters, bot
// type and date inputs are never opened here.
void ReportSummaryEditor::SetupSummaryItemUI(enSERV_ITEM_TYPES type)
{
    ui.addAttachment->setEnabled(true);
    ui.addAttachment->setText(AddText);
    ui.addDataPlot->setText(AddText);
    ui.dataPlotName->setEnabled(false);
    ui.addDataPlot->setEnabled(false);
    ui.addDataPlot->setText(AddText);
    ui.devices->setEnabled(false);
    ui.parameters->setEnabled(false);
    ui.addParameter->setEnabled(false);
    ui.addParameter->setText(AddText);
    ui.botCategory->setEnabled(false);
    ui.botType->setEnabled(false);
    ui.useDefaultParameter->setChecked(true);
    ui.useDefaultParameter->setEnabled(false);
    ui.botParameters->setEnabled(false);
    ui.nonDefaultParameters->setEnabled(false);
    ui.startDate->setEnabled(false);
    ui.endDate->setEnabled(false);
    // Remove and Cancel act on the selected item: without one there is nothing for them to do.
    const bool hasItem = selectedItem != nullptr;
    ui.remove->setEnabled(hasItem);
    ui.cancel->setEnabled(hasItem);
    ui.up->setEnabled(hasItem);
    ui.down->setEnabled(hasItem);
    if (!hasItem)
        return;

    if (type == enAttachment) {
        ui.addAttachment->setText(RenameText);
        ui.dataPlotName->setEnabled(true);
        ui.addDataPlot->setEnabled(true);
        ui.botCategory->setEnabled(true);
        ui.useDefaultParameter->setEnabled(true);
        ui.botParameters->setEnabled(true);
        ui.nonDefaultParameters->setEnabled(true);
    } else if (type == enDataPlot) {
        ui.dataPlotName->setEnabled(true);
        ui.addDataPlot->setEnabled(true);
        ui.addDataPlot->setText(RenameText);
        ui.devices->setEnabled(true);
        ui.addParameter->setEnabled(true);
    }
}

// Position and count are taken at the item's own level, either among its siblings or among the
// top-level items. An item with two or more children cannot move. For example, the last of three
// top-level items with one child has position 2 and count 3: up is on and down is off.
void ReportSummaryEditor::UpdateMoveButtons()
{
    if (!selectedItem)
        return;
    QTreeWidgetItem* parent = selectedItem->parent();
    const int position =
        parent ? parent->indexOfChild(selectedItem) : ui.tree->indexOfTopLevelItem(selectedItem);
    const int count = parent ? parent->childCount() : ui.tree->topLevelItemCount();
    const bool movable = selectedItem->childCount() < 2;
    ui.up->setEnabled(movable && position > 0);
    ui.down->setEnabled(movable && position < count - 1);
}

// A selected attachment is renamed with the trimmed text, and its children and ids stay. Otherwise
// a new top-level attachment is added with only its name and kind set. A name of spaces only
// passes the empty check.
void ReportSummaryEditor::btnReportAddAttachmentClicked()
{
    const QString name = ui.attachmentName->text();
    if (name.isEmpty()) {
        Dialogs::critical(QStringLiteral("Please enter a attachment name."));
        return;
    }
    currentItemType = enAttachment;
    if (selectedItem && selectedItem->text(ColKind) == GetItemText(enAttachment)) {
        selectedItem->setText(ColName, name.trimmed());
        SetupSummaryItemUI(enAttachment);
        ui.attachmentName->clear();
        return;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(ColName, name);
    item->setText(ColKind, GetItemText(enAttachment));
    ui.tree->addTopLevelItem(item);
    ui.attachmentName->clear();
}

// clearSelection can fire selectionChanged, which already nulls selectedItem. The explicit reset
// and button disabling cover the case where no selection existed to clear.
void ReportSummaryEditor::clearTreeSelection()
{
    ui.tree->clearSelection();
    selectedItem = nullptr;
    for (QPushButton* button : {ui.remove, ui.cancel, ui.up, ui.down})
        button->setEnabled(false);
}

// The pointer is taken before clearTreeSelection nulls selectedItem. Deleting a QTreeWidgetItem
// detaches it from the tree and deletes its children too. The reset is repeated afterwards so
// selectedItem and the buttons end up cleared, whatever selection the removal leaves.
void ReportSummaryEditor::btnReportRemoveClicked()
{
    QTreeWidgetItem* item = selectedItem;
    if (!item)
        return;
    clearTreeSelection();
    delete item;
    clearTreeSelection();
}

void ReportSummaryEditor::btnReportCancelClicked()
{
    if (!selectedItem)
        return;
    clearTreeSelection();
}

// This moves the tree's current item, not selectedItem, one place up among its siblings. For
// example, position 2 is taken out and inserted at 1. setCurrentItem keeps it current after the
// take and insert.
void ReportSummaryEditor::btnReportUpClicked()
{
    QTreeWidgetItem* item = ui.tree->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = ui.tree;
    const int position = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    if (position > 0) {
        if (parent) {
            parent->takeChild(position);
            parent->insertChild(position - 1, item);
        } else {
            tree->takeTopLevelItem(position);
            tree->insertTopLevelItem(position - 1, item);
        }
        tree->setCurrentItem(item);
    }
    item->setExpanded(true);
}

// This is the mirror of the up move. With a count of 3, an item at position 2 is already last and
// stays put, though it is still expanded.
void ReportSummaryEditor::btnReportDownClicked()
{
    QTreeWidgetItem* item = ui.tree->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    QTreeWidget* tree = ui.tree;
    const int position = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (position < count - 1) {
        if (parent) {
            parent->takeChild(position);
            parent->insertChild(position + 1, item);
        } else {
            tree->takeTopLevelItem(position);
            tree->insertTopLevelItem(position + 1, item);
        }
        tree->setCurrentItem(item);
    }
    item->setExpanded(true);
}

// Items are appended: the tree is not cleared first. Within each attachment, its bots come before
// its data plots. A bot parameter shows its Parameter text as its name.
void ReportSummaryEditor::loadTree(const stSERV_OBJECT& service)
{
    QTreeWidget* tree = ui.tree;
    for (const stSERV_ATTACHMENT& attachment : service.Services) {
        auto* top = new QTreeWidgetItem(tree);
        top->setText(ColName, attachment.ServiceName);
        top->setText(ColKind, GetItemText(enAttachment));
        top->setText(ColServiceID, QString::number(attachment.ServiceID));
        for (const stSERV_BOT& bot : attachment.Bots) {
            auto* botItem = new QTreeWidgetItem(top);
            botItem->setText(ColName, bot.BotName);
            botItem->setText(ColKind, GetItemText(enBot));
            botItem->setText(ColBotID, QString::number(bot.BotID));
            botItem->setText(ColBotsInServiceID, QString::number(bot.BotsInServiceID));
            for (const stSERV_BOT_PARAMETER& parameter : bot.BotInputParameters) {
                auto* item = new QTreeWidgetItem(botItem);
                item->setText(ColName, parameter.Parameter);
                item->setText(ColKind, GetItemText(enBotParameter));
                item->setText(ColParameterCode, parameter.ParameterCode);
                item->setText(ColParameterValue, parameter.Value);
                item->setText(ColParameterUOM, QString::number(parameter.UnitOfMeasurementID));
            }
        }
        for (const stSERV_DATA_PLOT& plot : attachment.DataPlots) {
            auto* plotItem = new QTreeWidgetItem(top);
            plotItem->setText(ColName, plot.DataPlotName);
            plotItem->setText(ColKind, GetItemText(enDataPlot));
            plotItem->setText(ColDataPlotID, QString::number(plot.DataPlotID));
            plotItem->setText(ColDataPlotsInServiceID, QString::number(plot.DataPlotsInServiceID));
            for (const stSERV_DATA_PLOT_PARAMETER& parameter : plot.DataPlotParameters) {
                auto* item = new QTreeWidgetItem(plotItem);
                item->setText(ColName, parameter.Name);
                item->setText(ColKind, GetItemText(enDataPlotParameter));
                item->setText(ColParameterID, QString::number(parameter.ParameterID));
            }
        }
    }
    tree->expandAll();
}

// Top-level items that are not attachments are skipped, as are children that are neither bot nor
// data plot. BotID is always sent, while the service and in-service ids go only with withIds.
// Every child of a bot is read as a bot parameter, whatever its kind. number() uses
// QString::toInt, so text that is not a number gives 0.
QList<stSERV_ATTACHMENT> ReportSummaryEditor::attachments(bool withIds) const
{
    QList<stSERV_ATTACHMENT> attachments;
    const QTreeWidget* tree = ui.tree;
    for (int top = 0; top < tree->topLevelItemCount(); ++top) {
        const QTreeWidgetItem* item = tree->topLevelItem(top);
        if (item->text(ColKind) != GetItemText(enAttachment))
            continue;
        stSERV_ATTACHMENT attachment;
        attachment.ServiceName = item->text(ColName);
        if (withIds)
            attachment.ServiceID = number(item->text(ColServiceID));
        for (int c = 0; c < item->childCount(); ++c) {
            const QTreeWidgetItem* child = item->child(c);
            if (child->text(ColKind) == GetItemText(enBot)) {
                stSERV_BOT bot;
                bot.BotID = number(child->text(ColBotID));
                if (withIds)
                    bot.BotsInServiceID = number(child->text(ColBotsInServiceID));
                for (int p = 0; p < child->childCount(); ++p) {
                    const QTreeWidgetItem* parameterItem = child->child(p);
                    stSERV_BOT_PARAMETER parameter;
                    parameter.ParameterCode = parameterItem->text(ColParameterCode);
                    parameter.Value = parameterItem->text(ColParameterValue);
                    parameter.UnitOfMeasurementID = number(parameterItem->text(ColParameterUOM));
                    bot.BotInputParameters.append(parameter);
                }
                attachment.Bots.append(bot);
            } else if (child->text(ColKind) == GetItemText(enDataPlot)) {
                stSERV_DATA_PLOT plot;
                plot.DataPlotName = child->text(ColName);
                if (withIds) {
                    plot.DataPlotID = number(child->text(ColDataPlotID));
                    plot.DataPlotsInServiceID = number(child->text(ColDataPlotsInServiceID));
                }
                for (int p = 0; p < child->childCount(); ++p) {
                    stSERV_DATA_PLOT_PARAMETER parameter;
                    parameter.ParameterID = number(child->child(p)->text(ColParameterID));
                    plot.DataPlotParameters.append(parameter);
                }
                attachment.DataPlots.append(plot);
            }
        }
        attachments.append(attachment);
    }
    return attachments;
}

// The iterator visits every item, depth first. The first childless attachment or data plot gives
// the message. A bot or parameter without children passes. For example, an attachment holding one
// data plot with no parameters yields the data plot message.
QString ReportSummaryEditor::treeFault() const
{
    QTreeWidget* tree = ui.tree;
    if (tree->topLevelItemCount() == 0)
        return QStringLiteral("Please add one or more attachments.");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (item->childCount() > 0)
            continue;
        if (item->text(ColKind) == GetItemText(enAttachment))
            return QStringLiteral("Ensure all attachments has data plots and or bots present.");
        if (item->text(ColKind) == GetItemText(enDataPlot))
            return QStringLiteral("Ensure all data plots has parameters present.");
    }
    return QString();
}
