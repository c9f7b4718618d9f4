#include "common/ExportCSV.h"

#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <functional>

namespace {

// Appends one field to `out`: the cell's UTF-16 text encoded as UTF-8 straight into the output, its
// quotes doubled on the way, with no copy of the cell in between.
class FieldWriter
{
public:
    void append(QByteArray& out, const QStringView whole)
    {
        QStringView text = whole;
        // Room for the worst case: three bytes a UTF-16 unit (a doubled quote takes two), and the two
        // enclosing quotes.
        const qsizetype start = out.size();
        out.resize(start + 3 * text.size() + 2);
        char* end = out.data() + start;
        *end++ = '"';
        for (qsizetype quote = text.indexOf(u'"'); quote >= 0; quote = text.indexOf(u'"')) {
            end = encoder.appendToBuffer(end, text.first(quote + 1));
            *end++ = '"';
            text = text.sliced(quote + 1);
        }
        end = encoder.appendToBuffer(end, text);
        *end++ = '"';
        out.resize(end - out.constData());
        if (encoder.hasError()) {
            // Half a surrogate pair: written as QString::toUtf8 writes it, which the encoder does not.
            encoder.resetState();
            out.resize(start);
            out += '"';
            out += whole.toString().replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8();
            out += '"';
        }
    }

private:
    // Stateless: a cell ending in half a surrogate pair is never joined to the next cell.
    QStringEncoder encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

template <typename Writer> bool writeFile(Writer writeTo, const QString& fileName)
{
    // A device or pipe is written in place: replacing it by a new file would destroy it.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const bool written = writeTo(&file) && file.flush();
        file.close();
        return written;
    }

    // A file is replaced only once everything is written, so a failed export never leaves a truncated
    // file behind nor reports success.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeTo(&file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void askAndWrite(const std::function<bool(QIODevice*)>& writeTo, QWidget* parent)
{
    const QString fileName = Dialogs::saveFileName(QStringLiteral("Save CSV File"), QString(),
                                                   QStringLiteral("CSV Files (*.csv)"));
    if (fileName.isEmpty())
        return;

    if (!writeFile(writeTo, fileName)) {
        Dialogs::critical(QStringLiteral("Failed to export table as .CSV."));
        return;
    }
    new InfoPopupWidget(parent, QStringLiteral("Successfully exported table as .CSV."));
}

} // namespace

ExportCSV::ExportCSV(QObject* parent)
    : QObject(parent)
{
}

bool ExportCSV::write(const QAbstractItemModel* model, QIODevice* device)
{
    const int columns = model ? model->columnCount() : 0;
    const int rows = model ? model->rowCount() : 0;

    // Line ends are written as bytes, never through a text-mode device, so every platform gets CR LF.
    FieldWriter field;
    QByteArray line;
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            line += ',';
        field.append(line, model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    line += "\r\n";
    if (device->write(line) != line.size())
        return false;

    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += ',';
            field.append(line, model->index(row, column).data(Qt::DisplayRole).toString());
        }
        line += "\r\n";
        if (device->write(line) != line.size())
            return false;
    }
    return true;
}

QByteArray ExportCSV::toCsv(const QAbstractItemModel* model)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(model, &buffer);
    return bytes;
}

void ExportCSV::Export(const QAbstractItemModel* model, QWidget* parent)
{
    askAndWrite([model](QIODevice* device) { return write(model, device); }, parent);
}

void ExportCSV::Export(const QList<TableData>& tables, QWidget* parent)
{
    askAndWrite([&tables](QIODevice* device) { return write(tables, device); }, parent);
}

bool ExportCSV::write(const QList<TableData>& tables, QIODevice* device)
{
    qsizetype columns = 0;
    for (const TableData& table : tables) {
        if (!table)
            continue;
        for (const QList<QString>& row : *table)
            columns = std::max(columns, row.size());
    }

    // Lines are gathered into blocks of about a megabyte: one write per line would cost more than the
    // text itself.
    constexpr qsizetype BlockSize = 1 << 20;
    QByteArray block;
    block.reserve(BlockSize + 4096);
    const auto flush = [&] {
        const bool written = device->write(block) == block.size();
        block.resize(0); // keeps the capacity
        return written;
    };
    FieldWriter field;
    bool anyRow = false;
    for (const TableData& table : tables) {
        if (!table)
            continue;
        for (const QList<QString>& row : *table) {
            // As a model's header does, the header line numbers a column that has no title.
            const bool header = !anyRow;
            anyRow = true;
            for (qsizetype column = 0; column < columns; ++column) {
                if (column > 0)
                    block += ',';
                if (column < row.size())
                    field.append(block, row.at(column));
                else if (header)
                    field.append(block, QString::number(column + 1));
                else
                    block += "\"\"";
            }
            block += "\r\n";
            if (block.size() >= BlockSize && !flush())
                return false;
        }
    }
    // No row at all is an empty model's file: an empty header line.
    if (!anyRow)
        block += "\r\n";
    return flush();
}

QByteArray ExportCSV::toCsv(const QList<TableData>& tables)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(tables, &buffer);
    return bytes;
}
