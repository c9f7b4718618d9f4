/*
 * These functions turn a reply's envelope values into the text tables and outcomes the workers
 * report. cellText formats one JSON value by its column kind, and readInfoTable applies it to
 * every record below a title row. The other readers cover failure messages, per-record switch
 * results and numeric result codes. Every table starts from makeTable, and TableLayout::column
 * finds titles by the same title-or-key rule that readInfoTable uses.
 */
#include "api/ReplyReaders.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

bool isWholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // Only finite numbers with no fractional part pass: 3.0 passes, while 3.5, NaN and infinity do
    // not.
    return std::isfinite(number) && std::floor(number) == number;
}

} // namespace

QString cellText(const QJsonValue& value, CellKind kind)
{
    switch (kind) {
    case CellKind::Integer:
        // For example, 42.0 gives "42", while 4.5 or the string "42" gives "0".
        return isWholeNumber(value) ? QString::number(value.toInteger()) : QStringLiteral("0");
    case CellKind::Text:
        return value.isString() ? value.toString() : QString();
    case CellKind::Boolean:
        return value.isBool() && value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case CellKind::LowerCaseBoolean:
        return value.isBool() && value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case CellKind::Integer32: {
        // A whole number such as 3e9 lies above INT32_MAX (2147483647), so it gives "0" rather
        // than its digits.
        const bool inRange = isWholeNumber(value) && value.toDouble() >= double(INT32_MIN) &&
                             value.toDouble() <= double(INT32_MAX);
        return inRange ? QString::number(value.toInteger()) : QStringLiteral("0");
    }
    case CellKind::TextOrNumber:
        if (value.isDouble())
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        return value.isString() ? value.toString() : QString();
    case CellKind::Coordinate:
        return value.isDouble() ? QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                                : QStringLiteral("0");
    }
    // This is reached only for a kind value outside the listed cases, which gives empty text.
    return QString();
}

TableData readInfoTable(const QJsonValue& info, const QList<TableColumn>& columns)
{
    TableData table = makeTable();
    // A missing, non-array or empty "Info" gives the bare table from makeTable with no title row.
    if (!info.isArray())
        return table;
    const QJsonArray records = info.toArray();
    if (records.isEmpty())
        return table;

    // Reserve one row per record plus the title row.
    table->reserve(records.size() + 1);
    QList<QString> titles;
    titles.reserve(columns.size());
    for (const TableColumn& column : columns)
        titles.append(column.title.isEmpty() ? column.key : column.title);
    table->append(titles);

    for (const QJsonValue& element : records) {
        // A non-object element reads as an empty object, so its row holds each kind's default,
        // such as "0", "" or "False".
        const QJsonObject record = element.toObject();
        QList<QString> row;
        row.reserve(columns.size());
        for (const TableColumn& column : columns)
            row.append(cellText(record.value(column.key), column.kind));
        table->append(row);
    }
    return table;
}

TableData failureTable(const QJsonValue& message)
{
    TableData table = makeTable();
    // The result is a single row holding a single cell: the message text, or empty when the
    // message is not a string.
    table->append(QList<QString>{message.isString() ? message.toString() : QString()});
    return table;
}

TableData notSwitchedTable(const QJsonValue& info, const QString& idKey, const QString& noun, bool numericIds)
{
    TableData table = makeTable();
    if (!info.isArray())
        return table;
    QList<QString> failed;
    for (const QJsonValue& element : info.toArray()) {
        const QJsonObject record = element.toObject();
        // Only a Status of exactly JSON true skips a record; a missing or false Status lists it.
        if (record.value(QStringLiteral("Status")) == QJsonValue(true))
            continue;
        const QJsonValue id = record.value(idKey);
        QString idText;
        // A string id is always used, a numeric id only when numericIds is set, and otherwise the
        // id text stays empty.
        if (id.isString())
            idText = id.toString();
        else if (numericIds && id.isDouble())
            idText = QString::number(id.toDouble(), 'g', QLocale::FloatingPointShortest);
        failed.append(noun + QLatin1Char(' ') + idText + QStringLiteral("could not be enabled/disabled."));
    }
    // All failures share one row with one cell each; when none failed, that row is empty.
    table->append(failed);
    return table;
}

int resultCodeOf(const QJsonValue& info)
{
    // toInt() also gives 0 for a whole number beyond the int range, which a cast would wrap into
    // another code.
    return info.toObject().value(QStringLiteral("Status")).toInt(0);
}

std::optional<ChangeOutcome> lookUpResult(const QList<ResultCode>& codes, int code)
{
    for (const ResultCode& entry : codes) {
        // When codes repeat, the first matching entry wins.
        if (entry.code == code)
            return ChangeOutcome{entry.success, entry.text};
    }
    return std::nullopt;
}

int TableLayout::column(QStringView title) const
{
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const TableColumn& entry = columns.at(index);
        // The title falls back to the key here exactly as in readInfoTable, so the returned index
        // matches a cell's position in that table's rows.
        if ((entry.title.isEmpty() ? entry.key : entry.title) == title)
            return int(index);
    }
    Q_ASSERT_X(false, "TableLayout::column", "no column with this title");
    // In builds without assertions, a missing title returns -1.
    return -1;
}

ResultRecord readResultRecord(const QJsonValue& info)
{
    const QJsonObject record = info.toObject();
    ResultRecord result;
    result.Status = resultCodeOf(info);
    const QJsonValue id = record.value(QStringLiteral("ItemID"));
    if (id.isDouble())
        result.ItemID = id.toInt(0);
    else if (id.isString())
        result.ItemID = id.toString().toInt();
    const QJsonValue description = record.value(QStringLiteral("ItemDescription"));
    if (description.isString())
        result.ItemDescription = description.toString();
    return result;
}
