#include "common/HighlightedRowDelegate.h"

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

void HighlightedRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The style keeps the last item it laid out, text and all, until it lays out another. A list's
    // cell shares its storage with the other cells of its reply, which that copy would keep alive long
    // after the list has gone: the style is given text of its own.
    option->text = QString(option->text.constData(), option->text.size());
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
