#include "common/ExportCSV.h"

#include "common/Dialogs.h"
#include "common/InfoPopupWidget.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

namespace {

void appendField(QByteArray& line, const QString& text)
{
    line += '"';
    line += QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")).toUtf8();
    line += '"';
}

bool writeFile(const QAbstractItemModel* model, const QString& fileName)
{
    // A device or pipe is written in place: replacing it by a new file would destroy it.
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const bool written = ExportCSV::write(model, &file) && file.flush();
        file.close();
        return written;
    }

    // A file is replaced only once everything is written, so a failed export never leaves a truncated
    // file behind nor reports success.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!ExportCSV::write(model, &file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
    QByteArray line;
    for (int column = 0; column < columns; ++column) {
        if (column > 0)
            line += ',';
        appendField(line, model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    line += "\r\n";
    if (device->write(line) != line.size())
        return false;

    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                line += ',';
            appendField(line, model->index(row, column).data(Qt::DisplayRole).toString());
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
    const QString fileName = Dialogs::saveFileName(QStringLiteral("Save CSV File"), QString(),
                                                   QStringLiteral("CSV Files (*.csv)"));
    if (fileName.isEmpty())
        return;

    if (!writeFile(model, fileName)) {
        Dialogs::critical(QStringLiteral("Failed to export table as .CSV."));
        return;
    }
    new InfoPopupWidget(parent, QStringLiteral("Successfully exported table as .CSV."));
}
