#include "common/TableHelpers.h"

#include <QStandardItemModel>

#include <algorithm>

namespace {

int longestRow(const QList<QList<QString>>& rows)
{
    qsizetype longest = 0;
    for (const auto& row : rows)
        longest = std::max(longest, row.size());
    return int(longest);
}

} // namespace

QStandardItemModel* tableToModel(const TableData& data)
{
    auto* model = new QStandardItemModel;
    if (!data || data->isEmpty())
        return model;

    // Sizing the model once and appending whole rows keeps the cost to one allocation per cell.
    model->setColumnCount(longestRow(*data));
    const QList<QString>& titles = data->first();
    for (qsizetype column = 0; column < titles.size(); ++column)
        model->setHorizontalHeaderItem(int(column), new QStandardItem(titles.at(column)));

    for (qsizetype row = 1; row < data->size(); ++row) {
        const QList<QString>& cells = data->at(row);
        QList<QStandardItem*> items;
        items.reserve(cells.size());
        for (const QString& cell : cells)
            items.append(new QStandardItem(cell));
        model->appendRow(items);
    }
    return model;
}

QString tableToText(const TableData& data)
{
    QString text;
    if (!data)
        return text;
    for (const auto& row : *data) {
        for (const QString& cell : row) {
            text += cell;
            text += QLatin1String("\r\n");
        }
    }
    return text;
}

void moveSelectedRows(QModelIndexList indexes, QStandardItemModel* from, QStandardItemModel* to)
{
    if (!from || !to || from == to)
        return;

    // Only one index per row of `from` counts: a row listed twice (every selected cell instead of the
    // selected rows) would otherwise be copied twice and take an unselected row with it on removal.
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [from](const QModelIndex& index) { return index.model() != from; }),
                  indexes.end());
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    indexes.erase(std::unique(indexes.begin(), indexes.end(),
                              [](const QModelIndex& a, const QModelIndex& b) { return a.row() == b.row(); }),
                  indexes.end());
    if (indexes.isEmpty())
        return;

    const int columns = from->columnCount();
    for (const QModelIndex& index : std::as_const(indexes)) {
        if (to->rowCount() == 0) {
            for (int column = 0; column < columns; ++column) {
                const QString title = from->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
                to->setHorizontalHeaderItem(column, new QStandardItem(title));
            }
        }
        QList<QStandardItem*> items;
        items.reserve(columns);
        for (int column = 0; column < columns; ++column) {
            auto* item = new QStandardItem;
            const QVariant value = from->index(index.row(), column).data(Qt::DisplayRole);
            if (value.isValid())
                item->setData(value, Qt::EditRole);
            items.append(item);
        }
        to->appendRow(items);
    }

    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        from->removeRow(it->row());
}

TableDataModel::TableDataModel(TableData data, QObject* parent)
    : QAbstractTableModel(parent)
    , rows(data ? std::move(data) : makeTable())
    , columns(longestRow(*rows))
{
}

int TableDataModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || rows->isEmpty())
        return 0;
    return int(rows->size()) - 1;
}

int TableDataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant TableDataModel::data(const QModelIndex& index, int role) const
{
    // Views ask for the invalid index now and then (a combo box with no current row does); that is
    // no misuse worth a warning. The bounds are checked here directly: checkIndex's virtual calls cost
    // more than the cell itself on every sort and paint of a large list.
    if (!index.isValid() || index.model() != this || index.column() >= columns)
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const QList<QString>* cells = storedRow(index.row());
    if (!cells || index.column() >= cells->size())
        return {};
    return cells->at(index.column());
}

QVariant TableDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columns && !rows->isEmpty()) {
        const QList<QString>& titles = rows->first();
        if (section < titles.size()) {
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return titles.at(section);
            return {};
        }
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
