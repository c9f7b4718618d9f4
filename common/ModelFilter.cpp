#include "common/ModelFilter.h"

#include "common/TableHelpers.h"

#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

// Finds a plain ASCII text in cells, ignoring the case of ASCII letters, eight characters at a time. Case
// folding of ASCII is just that; a cell with characters beyond ASCII in which it finds nothing is left to
// the case-folding matcher, as folding reaches beyond ASCII there (the Kelvin sign folds to k). What it
// finds is a match for the matcher too: it compares ASCII characters only.
class AsciiFinder
{
public:
    enum Result { Found, Absent, BeyondAscii };

    explicit AsciiFinder(const std::u16string& lowerText)
        : text(lowerText.data())
        , length(qsizetype(lowerText.size()))
#if defined(__SSE2__)
        , firstLower(_mm_set1_epi16(short(lowerText.front())))
        , firstUpper(_mm_set1_epi16(short(asciiUpper(lowerText.front()))))
        , lastLower(_mm_set1_epi16(short(lowerText.back())))
        , lastUpper(_mm_set1_epi16(short(asciiUpper(lowerText.back()))))
#endif
    {
    }

    Result find(QStringView cell) const
    {
        const char16_t* chars = cell.utf16();
        const qsizetype size = cell.size();
        if (size >= length && findIn(chars, size - length))
            return Found;
        return beyondAscii(chars, size) ? BeyondAscii : Absent;
    }

private:
    bool matchesAt(const char16_t* at) const
    {
        for (qsizetype i = 1; i < length; ++i) {
            if (asciiLower(at[i]) != text[i])
                return false;
        }
        return true;
    }

    bool findIn(const char16_t* chars, qsizetype lastStart) const
    {
#if defined(__SSE2__)
        if (lastStart >= 7) {
            qsizetype at = 0;
            for (; at + 7 <= lastStart; at += 8) {
                if (findInEight(chars, at, 0))
                    return true;
            }
            // The last few starts: eight again, ending at the last, less those already looked at.
            if (at <= lastStart) {
                const qsizetype from = lastStart - 7;
                return findInEight(chars, from, (1u << (2 * (at - from))) - 1);
            }
            return false;
        }
#endif
        for (qsizetype at = 0; at <= lastStart; ++at) {
            if (asciiLower(chars[at]) == text[0] && matchesAt(chars + at))
                return true;
        }
        return false;
    }

#if defined(__SSE2__)
    // The eight starts from `at` where the text's first and last characters stand, less the `skip`
    // bits (two for each start).
    bool findInEight(const char16_t* chars, qsizetype at, unsigned skip) const
    {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at + length - 1));
        const __m128i both = _mm_and_si128(
            _mm_or_si128(_mm_cmpeq_epi16(first, firstLower), _mm_cmpeq_epi16(first, firstUpper)),
            _mm_or_si128(_mm_cmpeq_epi16(last, lastLower), _mm_cmpeq_epi16(last, lastUpper)));
        unsigned starts = unsigned(_mm_movemask_epi8(both)) & ~skip;
        while (starts) {
            const int bit = __builtin_ctz(starts);
            starts &= ~(3u << bit);
            if (matchesAt(chars + at + bit / 2))
                return true;
        }
        return false;
    }
#endif

    static bool beyondAscii(const char16_t* chars, qsizetype size)
    {
        qsizetype i = 0;
#if defined(__SSE2__)
        if (size >= 8) {
            const __m128i highBits = _mm_set1_epi16(short(0xff80));
            __m128i high = _mm_setzero_si128();
            for (; i + 8 <= size; i += 8)
                high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i)));
            high = _mm_or_si128(high, _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + size - 8)));
            return _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(high, highBits), _mm_setzero_si128())) !=
                   0xffff;
        }
#endif
        char16_t all = 0;
        for (; i < size; ++i)
            all |= chars[i];
        return all >= 0x80;
    }

    const char16_t* text;
    qsizetype length;
#if defined(__SSE2__)
    __m128i firstLower;
    __m128i firstUpper;
    __m128i lastLower;
    __m128i lastUpper;
#endif
};

bool containsAscii(const AsciiFinder& finder, const QStringMatcher& matcher, QStringView text)
{
    switch (finder.find(text)) {
    case AsciiFinder::Found:
        return true;
    case AsciiFinder::Absent:
        return false;
    case AsciiFinder::BeyondAscii:
        break;
    }
    return matcher.indexIn(text) >= 0;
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
        return asciiLiteral.empty() ? literal.indexIn(text) >= 0
                                    : containsAscii(AsciiFinder(asciiLiteral), literal, text);
    case Match::Pattern:
        return pattern.match(text).hasMatch();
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
    if (mode == Match::Literal && !asciiLiteral.empty()) {
        // The common search of a large list: set up once for the row.
        const AsciiFinder finder(asciiLiteral);
        for (int column = 0; column < columns; ++column) {
            if (containsAscii(finder, literal, cell(column)))
                return true;
        }
        return false;
    }
    for (int column = 0; column < columns; ++column) {
        if (matches(cell(column)))
            return true;
    }
    return false;
}
