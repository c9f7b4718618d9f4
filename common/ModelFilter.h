#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

#include <string>

// The filter proxy of the list tables: shows the rows in which a regular expression, matched
// case-insensitively, finds a match anywhere in the display text of one column or of any column.
//
// Over a TableDataModel, directly or through one other ModelFilter, a row's cells are read from the
// table itself rather than through the models' indexes and variants: a keystroke in the search box of a
// list of 100,000 records would otherwise spend most of its time building them.
class ModelFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ModelFilter(QObject* parent = nullptr);

    // `text` is a regular expression (callers that want a literal match escape it); an empty text lets
    // every row through, an invalid one none. A negative `column` means every column.
    void setFilter(const QString& text, int column);

    QString filter() const { return filterText; }
    int filterColumn() const { return keyColumn; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    enum class Match { Everything, Nothing, Literal, Pattern };

    // The stored cells of row `row` of `model` and the number of columns the model shows, when the
    // model is a TableDataModel or a ModelFilter straight over one; no cells for any other model, which
    // is then read through its indexes.
    struct StoredRow {
        const QList<QString>* cells = nullptr;
        int columns = 0;
    };
    static StoredRow storedRow(const QAbstractItemModel* model, int row);

    bool matches(QStringView text) const;
    bool acceptsStoredRow(const QList<QString>& cells, int columns) const;

    QString filterText;
    int keyColumn = -1;
    Match mode = Match::Everything;
    QRegularExpression pattern;
    QStringMatcher literal;
    std::u16string asciiLiteral; // the literal in lower case when it is all ASCII, else empty
};
