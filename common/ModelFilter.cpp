#include "common/ModelFilter.h"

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
    } else {
        mode = Match::Pattern;
        pattern.optimize();
    }

    // Rebuilding the mapping in one pass is far cheaper on large lists than the removal of every
    // rejected interval that a filter invalidation performs one interval at a time.
    invalidate();
}

bool ModelFilter::matches(const QString& text) const
{
    switch (mode) {
    case Match::Everything:
        return true;
    case Match::Nothing:
        return false;
    case Match::Literal:
        return literal.indexIn(text) >= 0;
    case Match::Pattern:
        return pattern.match(text).hasMatch();
    }
    return false;
}

bool ModelFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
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
