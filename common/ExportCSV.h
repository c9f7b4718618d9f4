#pragma once

#include "api/TableData.h"

#include <QList>
#include <QObject>

class QAbstractItemModel;
class QIODevice;
class QWidget;

// Writes a table model to a CSV file that the user names: every field in double quotes (inner quotes
// doubled), comma separated, every line ending in CR LF, UTF-8 without byte-order mark; a header line,
// then every row and every column of the model as given (a proxy exports what it shows).
class ExportCSV : public QObject
{
    Q_OBJECT
public:
    explicit ExportCSV(QObject* parent = nullptr);

    // Asks for the file name; on success shows a toast with `parent` as its parent. A null or empty
    // model is exported as an empty model (an empty header line).
    static void Export(const QAbstractItemModel* model, QWidget* parent);

    // The bytes Export writes, to any open device; false when a write fails.
    static bool write(const QAbstractItemModel* model, QIODevice* device);
    static QByteArray toCsv(const QAbstractItemModel* model);

    // The same file from rows of text, without a model: the rows of the tables one after another, the
    // first row as the header line, every line as wide as the widest row, as tableToModel would show the
    // joined table. Written as it goes, so that a table of half a million rows costs no copy of itself.
    static void Export(const QList<TableData>& tables, QWidget* parent);
    static bool write(const QList<TableData>& tables, QIODevice* device);
    static QByteArray toCsv(const QList<TableData>& tables);
};
