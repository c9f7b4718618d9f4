#pragma once

#include "api/TableData.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// How one value of an "Info" record becomes the text of a table cell.
enum class CellKind {
    Integer,          // a whole number in decimal text; "0" when missing or not a whole number
    Text,             // a JSON string as it came; empty when missing or not a string
    Boolean,          // "True" or "False"; "False" when missing or not a boolean
    LowerCaseBoolean, // "true" or "false"; "false" when missing or not a boolean
    Integer32,        // as Integer, and "0" also outside the 32-bit signed range
    TextOrNumber,     // a JSON string as it came, or a number in its shortest decimal form; else empty
    Coordinate,       // a number in the shortest text that reads back as the same double; else "0"
};

struct TableColumn {
    QString key;
    CellKind kind = CellKind::Text;
    QString title = QString(); // the record's key when empty
};

// The columns of one table, in order, and the one place their titles are read from: code that needs
// a column's index asks the layout by the column's title.
struct TableLayout {
    QList<TableColumn> columns;

    // The index of the column with this title (the key when it has no title of its own); -1 when
    // the layout has none.
    int column(QStringView title) const;
};

QString cellText(const QJsonValue& value, CellKind kind);

// One row per element of an "Info" array, the title row added before the first element; an empty array
// or an "Info" that is not an array gives a table without any row.
TableData readInfoTable(const QJsonValue& info, const QList<TableColumn>& columns);

// The failure form: one row with one cell, the message text (empty when it is not a string).
TableData failureTable(const QJsonValue& message);

// The success form of an enable/disable reply: one row holding, in the reply's order, the text
// "<noun> <id>could not be enabled/disabled." for each element of the "Info" array whose "Status" is not
// true (the texts read exactly so, with no space before "could"). The id is read from idKey as a text,
// or also as a number where numericIds is set. An "Info" that is not an array gives a table without rows.
TableData notSwitchedTable(const QJsonValue& info, const QString& idKey, const QString& noun,
                           bool numericIds = false);

// Outcome of one integer result code of a change request.
struct ResultCode {
    int code;
    bool success;
    QString text;
};

struct ChangeOutcome {
    bool success;
    QString message;
};

// The integral "Status" inside an "Info" object; 0 when there is none or it is outside the int range.
int resultCodeOf(const QJsonValue& info);

// The result record of a change: {"Status": code, "ItemID": id, "ItemDescription": text}. Missing or
// unreadable values read 0 and empty; ItemID is read from a whole number or a numeric string.
struct ResultRecord {
    int Status = 0;
    int ItemID = 0;
    QString ItemDescription;
};

ResultRecord readResultRecord(const QJsonValue& info);

// Looks a code up in a worker's table; nothing for a code outside it.
std::optional<ChangeOutcome> lookUpResult(const QList<ResultCode>& codes, int code);
