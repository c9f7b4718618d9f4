#pragma once

#include "api/objects/services/stSERV_OBJECT.h"

#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

// The kinds of the summary tree's items; column 1 of an item holds the kind's text.
enum enSERV_ITEM_TYPES {
    enAttachment = 0,
    enBot = 1,
    enDataPlot = 2,
    enBotParameter = 3,
    enDataPlotParameter = 4
};

// The summary tree of the report page with its attachments: the tree holds the report's attachments with
// their bots and data plots, and its hidden columns carry the ids sent back. The item selected in it is what
// the data plot and bot inputs add to, and decides which of them are open.
class ReportSummaryEditor : public QObject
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

    struct Widgets {
        QTreeWidget* tree;
        QLineEdit* attachmentName;
        QPushButton* addAttachment;
        QPushButton* remove;
        QPushButton* cancel;
        QPushButton* up;
        QPushButton* down;
        // The inputs that the selected item opens or closes.
        QLineEdit* dataPlotName;
        QPushButton* addDataPlot;
        QComboBox* devices;
        QComboBox* parameters;
        QPushButton* addParameter;
        QComboBox* botCategory;
        QComboBox* botType;
        QCheckBox* useDefaultParameter;
        QTableView* botParameters;
        QComboBox* nonDefaultParameters;
        QDateTimeEdit* startDate;
        QDateTimeEdit* endDate;
    };

    ReportSummaryEditor(const Widgets& widgets, QObject* parent);
    ~ReportSummaryEditor() override;

    static QString GetItemText(enSERV_ITEM_TYPES type);
    static enSERV_ITEM_TYPES GetItemType(const QString& text);

    // The item the inputs add to or rename; null while the tree has no selection.
    QTreeWidgetItem* selectedSummaryItem() const { return selectedItem; }
    void setCurrentItemType(enSERV_ITEM_TYPES type) { currentItemType = type; }
    void SetupSummaryItemUI(enSERV_ITEM_TYPES type);

    // A fetched report's attachments, added to the tree.
    void loadTree(const stSERV_OBJECT& service);
    // The tree as the report's attachments; the ids go along only for an edit.
    QList<stSERV_ATTACHMENT> attachments(bool withIds) const;
    // The submit's message for a tree that cannot be sent; empty when it can.
    QString treeFault() const;

private:
    void twReportsSummaryItemClicked(QTreeWidgetItem* item, int column);
    void twReportsSummarySelectionChanged();
    void btnReportAddAttachmentClicked();
    void btnReportRemoveClicked();
    void btnReportCancelClicked();
    void btnReportUpClicked();
    void btnReportDownClicked();
    void UpdateMoveButtons();
    void clearTreeSelection();

    Widgets ui;
    QTreeWidgetItem* selectedItem = nullptr;
    enSERV_ITEM_TYPES currentItemType = enAttachment;
};
