#include "common/HighlightedRowDelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace {

std::vector<int> sorted(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool holds(const std::vector<int>& rows, int row)
{
    return std::binary_search(rows.begin(), rows.end(), row);
}

const QColor GreenTint(0, 255, 0, 100);
const QColor RedTint(255, 0, 0, 100);
const QColor OrangeTint(255, 165, 0, 100);
const QColor SelectionBlue(0x00, 0x6d, 0xb8);

} // namespace

HighlightedRowDelegate::HighlightedRowDelegate(std::vector<int> greenRows, std::vector<int> redRows,
                                               std::vector<int> orangeRows, QObject* parent)
    : QStyledItemDelegate(parent)
    , greenRows(sorted(std::move(greenRows)))
    , redRows(sorted(std::move(redRows)))
    , orangeRows(sorted(std::move(orangeRows)))
{
}

HighlightedRowDelegate::~HighlightedRowDelegate()
{
    // The style keeps the last item it laid out, text and all, until it lays out another; a list's cell
    // shares its storage with other cells of its reply. Laying out one empty item as the list goes lets
    // that storage go with it, at no cost to each cell's layout.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QStyleOptionViewItem empty;
    empty.features = QStyleOptionViewItem::HasDisplay;
    if (QStyle* style = QApplication::style())
        style->subElementRect(QStyle::SE_ItemViewItemText, &empty, nullptr);
}

void HighlightedRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (option.state & QStyle::State_Selected) {
        // The style would paint the selection in its own colours over ours; hand it ours instead.
        QStyleOptionViewItem selected(option);
        selected.palette.setColor(QPalette::Highlight, SelectionBlue);
        selected.palette.setColor(QPalette::HighlightedText, Qt::white);
        painter->fillRect(option.rect, SelectionBlue);
        painter->setPen(Qt::white);
        QStyledItemDelegate::paint(painter, selected, index);
        return;
    }

    QStyledItemDelegate::paint(painter, option, index);
    const int row = index.row();
    if (holds(greenRows, row))
        painter->fillRect(option.rect, GreenTint);
    else if (holds(redRows, row))
        painter->fillRect(option.rect, RedTint);
    else if (holds(orangeRows, row))
        painter->fillRect(option.rect, OrangeTint);
}
