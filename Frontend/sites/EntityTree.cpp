/*
 * Builds the tree of one entity's family from the entity list, a TableData whose row 0 holds the
 * titles. show finds the family's top with topOfFamily, makes its item, fills the levels below
 * with addChildren and selects the item of the asked id. Each item carries the texts name, id,
 * parent id, is-parent flag, a spacer and its kind. show then hides the columns from
 * OrganisationID to Spacer.
 */
#include "Frontend/sites/EntityTree.h"

#include "api/workers/sites/OrganisationTables.h"

#include <QHash>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <utility>

namespace {

// A ParentID of this text marks a row with no parent: the climb stops there and show calls the row
// Top Level.
const QString TopLevelParentID = QStringLiteral("0");
// The IsParent cell must hold exactly this text for a row to count as a Parent, which also lets
// addChildren go below it.
const QString IsParentText = QStringLiteral("true");

int column(QStringView title)
{
    return EntitiesTable::layout().column(title);
}
// The column indices are looked up once, by title, from the entities layout.
const int NameColumn = column(u"Name");
const int IdColumn = column(u"OrganisationID");
const int ParentIdColumn = column(u"ParentID");
const int IsParentColumn = column(u"IsParent");

QString cell(const QList<QString>& row, int column)
{
    // A short row yields an empty string instead of reading past its end.
    return column < row.size() ? row.at(column) : QString();
}

QStringList itemTexts(const QList<QString>& row, const QString& kind)
{
    return {cell(row, NameColumn),     cell(row, IdColumn), cell(row, ParentIdColumn),
            cell(row, IsParentColumn), QStringLiteral(" "), kind};
}

QString kindOf(const QList<QString>& row)
{
    return cell(row, IsParentColumn) == IsParentText ? QStringLiteral("Parent") : QStringLiteral("Site");
}

} // namespace

namespace EntityTree {

QList<QString> findRow(const TableData& entities, const QString& id)
{
    if (!entities)
        return {};
    // Row 0 holds the titles.
    for (qsizetype row = 1; row < entities->size(); ++row) {
        const QList<QString>& cells = entities->at(row);
        if (!cells.isEmpty() && cells.first() == id)
            return cells;
    }
    return {};
}

QString topOfFamily(const TableData& entities, const QString& id)
{
    if (!entities)
        return QString();
    // The first row of each id, as findRow would give it, without a scan per step of the climb.
    QHash<QString, qsizetype> rowOf;
    // The rows are walked bottom up so that an earlier row with the same id overwrites a later
    // one, leaving the first.
    for (qsizetype row = entities->size() - 1; row >= 1; --row) {
        const QList<QString>& cells = entities->at(row);
        if (!cells.isEmpty())
            rowOf.insert(cells.first(), row);
    }
    if (!rowOf.contains(id))
        return QString();

    QString current = id;
    QSet<QString> climbed{current};
    // The climb ends at a top-level parent, at a parent already climbed, or at a parent missing
    // from the list. For example, 5 with parent 3 and 3 with parent 0 gives 3; the cycle 5, 3, 5
    // also gives 3.
    for (;;) {
        const QString parent = cell(entities->at(rowOf.value(current)), ParentIdColumn);
        if (parent == TopLevelParentID || climbed.contains(parent) || !rowOf.contains(parent))
            return current;
        climbed.insert(parent);
        current = parent;
    }
}

void addChildren(const TableData& entities, const QString& parentId, QTreeWidgetItem* parent,
                 QSet<QString>& shown)
{
    if (!entities || !parent)
        return;

    // Children are grouped by parent id in one pass, so each level becomes a lookup rather than a
    // scan.
    QHash<QString, QList<qsizetype>> childRows;
    for (qsizetype row = 1; row < entities->size(); ++row) {
        const QList<QString>& cells = entities->at(row);
        if (cells.size() > ParentIdColumn)
            childRows[cells.at(ParentIdColumn)].append(row);
    }

    // Breadth first with a queue rather than by recursion: a deep or cyclic list costs no stack.
    QList<std::pair<QString, QTreeWidgetItem*>> pending{{parentId, parent}};
    for (qsizetype next = 0; next < pending.size(); ++next) {
        // The pair is copied rather than referenced, because the append below may reallocate
        // pending.
        const auto [id, item] = pending.at(next);
        for (qsizetype row : childRows.value(id)) {
            const QList<QString>& cells = entities->at(row);
            const QString childId = cells.at(IdColumn);
            // shown gives each id one item: a repeated id, an id under two parents or a cycle is
            // skipped.
            if (shown.contains(childId))
                continue;
            shown.insert(childId);
            auto* child = new QTreeWidgetItem(itemTexts(cells, kindOf(cells)));
            item->addChild(child);
            // Only rows marked as parents are queued, so the children of a row without the flag
            // are not shown.
            if (cell(cells, IsParentColumn) == IsParentText)
                pending.append({childId, child});
        }
    }
}

QTreeWidgetItem* show(QTreeWidget* tree, const TableData& entities, const QString& id)
{
    tree->clear();
    const QString top = topOfFamily(entities, id);
    // An id not in the list leaves the tree empty and returns null.
    if (top.isEmpty())
        return nullptr;

    const QList<QString> topRow = findRow(entities, top);
    // Only a row that really has no parent is called top level; a broken chain shows its highest known
    // member as what it is.
    const QString kind =
        cell(topRow, ParentIdColumn) == TopLevelParentID ? QStringLiteral("Top Level") : kindOf(topRow);
    auto* root = new QTreeWidgetItem(itemTexts(topRow, kind));
    // Seeding shown with the top keeps a child that points back to it from being added again.
    QSet<QString> shown{top};
    addChildren(entities, top, root, shown);

    tree->setColumnCount(ColumnCount);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    tree->header()->hide();
    tree->setWordWrap(true);
    tree->addTopLevelItem(root);
    for (int column = OrganisationID; column <= Spacer; ++column)
        tree->hideColumn(column);
    tree->expandAll();

    // Every item whose id matches is selected.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(OrganisationID) == id)
            (*it)->setSelected(true);
    }
    return root;
}

} // namespace EntityTree
