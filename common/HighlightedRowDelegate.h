#pragma once

#include <QStyledItemDelegate>

#include <vector>

// Paints the rows of a view's model in a green, red or orange tint (the first list holding a row wins),
// and selected rows in opaque #006db8 with white text whatever their tint.
class HighlightedRowDelegate : public QStyledItemDelegate
{
public:
    HighlightedRowDelegate(std::vector<int> greenRows, std::vector<int> redRows, std::vector<int> orangeRows,
                           QObject* parent = nullptr);
    ~HighlightedRowDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    const std::vector<int>& green() const { return greenRows; }

private:
    // Kept sorted: a paint looks a row up once per cell.
    std::vector<int> greenRows;
    std::vector<int> redRows;
    std::vector<int> orangeRows;
};
