#pragma once

#include "api/TableData.h"

#include <QAbstractTableModel>
#include <QModelIndexList>
#include <QString>

class QStandardItemModel;

// A new editable model of the table (row 0 the horizontal header items, row i model row i - 1, as many
// columns as the longest row). The caller owns it. One item per cell: meant for the pickers and
// combo boxes, whose tables are small and whose rows move between models.
QStandardItemModel* tableToModel(const TableData& data);

// Every cell's text followed by CR LF, row by row; a failure table gives the server's message + CR LF.
QString tableToText(const TableData& data);

// Appends the rows of `indexes` (one index per row) to `to` in ascending row order, giving an empty
// `to` the column titles of `from` first, then removes those rows from `from`.
void moveSelectedRows(QModelIndexList indexes, QStandardItemModel* from, QStandardItemModel* to);

// Read-only model over a shared table, showing exactly what tableToModel's model shows (same header
// texts, same cell texts, same column count, default numbered headers past the title row) without an
// item per cell: meant for the list windows, whose replies reach 100,000 rows.
class TableDataModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TableDataModel(TableData data, QObject* parent = nullptr);

    const TableData& table() const { return rows; }

    // The stored cells of model row `row` (they may be fewer than the columns); null outside the rows.
    const QList<QString>* storedRow(int row) const
    {
        return row >= 0 && row < rows->size() - 1 ? &rows->at(row + 1) : nullptr;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TableData rows;
    int columns = 0;
};
