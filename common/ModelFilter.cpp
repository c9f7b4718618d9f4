#include "common/ModelFilter.h"

#include "common/TableHelpers.h"

#include <algorithm>
#include <optional>

namespace {

bool isPatternSyntax(QChar c)
{
    return QStringView(u"\\^$.|?*+()[]{}").contains(c);
}

// The text a pattern stands for when it holds nothing but plain and escaped characters (an escaped site
// name, a plain word); nothing when it uses any pattern syntax.
std::optional<QString> literalOf(const QString& pattern)
{
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= pattern.size())
                return std::nullopt;
            const QChar next = pattern.at(i + 1);
            // After a backslash only ASCII letters and digits have a meaning of their own.
            if (next.unicode() < 128 && next.isLetterOrNumber())
                return std::nullopt;
            text += next;
            ++i;
        } else if (isPatternSyntax(c)) {
            return std::nullopt;
        } else {
            text += c;
        }
    }
    return text;
}

char16_t asciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

ModelFilter::ModelFilter(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setFilterKeyColumn(-1);
}

void ModelFilter::setFilter(const QString& text, int column)
{
    column = column < 0 ? -1 : column;
    if (text == filterText && column == keyColumn)
        return;
    filterText = text;
    keyColumn = column;

    pattern = QRegularExpression(filterText, QRegularExpression::CaseInsensitiveOption);
    if (filterText.isEmpty()) {
        mode = Match::Everything;
    } else if (!pattern.isValid()) {
        mode = Match::Nothing;
    } else if (const auto plain = literalOf(filterText)) {
        // A plain text needs no pattern engine, which matters on lists of many thousand rows.
        mode = Match::Literal;
        literal = QStringMatcher(*plain, Qt::CaseInsensitive);
        asciiLiteral.clear();
        if (std::all_of(plain->cbegin(), plain->cend(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : *plain)
                asciiLiteral += asciiLower(c.unicode());
        }
    } else {
        mode = Match::Pattern;
        pattern.optimize();
    }

    // Rebuilding the mapping in one pass is far cheaper on large lists than the removal of every
    // rejected interval that a filter invalidation performs one interval at a time.
    invalidate();
}

bool ModelFilter::matches(QStringView text) const
{
    switch (mode) {
    case Match::Everything:
        return true;
    case Match::Nothing:
        return false;
    case Match::Literal:
        return asciiLiteral.empty() ? literal.indexIn(text) >= 0 : containsAsciiLiteral(text);
    case Match::Pattern:
        return pattern.match(text).hasMatch();
    }
    return false;
}

// Case folding of plain ASCII is lower case, which a simple loop does much faster than the matcher; a
// cell with any other character is left to the matcher, as folding reaches beyond ASCII there (the
// Kelvin sign folds to k).
bool ModelFilter::containsAsciiLiteral(QStringView text) const
{
    const char16_t* cell = text.utf16();
    const qsizetype size = text.size();
    char16_t all = 0;
    for (qsizetype i = 0; i < size; ++i)
        all |= cell[i];
    if (all >= 0x80)
        return literal.indexIn(text) >= 0;

    const auto length = qsizetype(asciiLiteral.size());
    const char16_t first = asciiLiteral.front();
    for (qsizetype i = 0; i + length <= size; ++i) {
        if (asciiLower(cell[i]) != first)
            continue;
        qsizetype matched = 1;
        while (matched < length && asciiLower(cell[i + matched]) == asciiLiteral[size_t(matched)])
            ++matched;
        if (matched == length)
            return true;
    }
    return false;
}

ModelFilter::StoredRow ModelFilter::storedRow(const QAbstractItemModel* model, int row)
{
    if (const auto* table = qobject_cast<const TableDataModel*>(model))
        return {table->storedRow(row), table->columnCount()};
    const auto* filter = qobject_cast<const ModelFilter*>(model);
    if (!filter)
        return {};
    const auto* table = qobject_cast<const TableDataModel*>(filter->sourceModel());
    if (!table || table->columnCount() == 0)
        return {};
    // A filter that lets every row through unsorted shows the table's rows in the table's order (the
    // table model never inserts or moves rows), which spares a mapping lookup a row.
    const bool sameRows = filter->mode == Match::Everything && filter->sortColumn() < 0;
    const int tableRow = sameRows ? row : filter->mapToSource(filter->index(row, 0)).row();
    return {table->storedRow(tableRow), table->columnCount()};
}

bool ModelFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    if (!sourceParent.isValid()) {
        const StoredRow stored = storedRow(source, sourceRow);
        if (stored.cells)
            return acceptsStoredRow(*stored.cells, stored.columns);
    }
    if (keyColumn >= 0)
        return matches(source->index(sourceRow, keyColumn, sourceParent).data(Qt::DisplayRole).toString());

    const int columns = source->columnCount(sourceParent);
    if (columns > 0 && mode == Match::Everything)
        return true;
    for (int column = 0; column < columns; ++column) {
        if (matches(source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString()))
            return true;
    }
    return false;
}

bool ModelFilter::acceptsStoredRow(const QList<QString>& cells, int columns) const
{
    // A cell the row does not hold, and a column past the last, show an empty text.
    const auto cell = [&cells](int column) {
        return column < cells.size() ? QStringView(cells.at(column)) : QStringView();
    };
    if (keyColumn >= 0)
        return matches(keyColumn < columns ? cell(keyColumn) : QStringView());
    if (columns > 0 && mode == Match::Everything)
        return true;
    for (int column = 0; column < columns; ++column) {
        if (matches(cell(column)))
            return true;
    }
    return false;
}
