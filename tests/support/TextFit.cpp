/*
 * Finds text in a shown window that does not fit. Each measuring function rebuilds the style
 * option the widget paints with, asks the widget's style for the rectangle that holds its
 * contents, and returns how many pixels the text needs beyond it. cutTexts walks a window's
 * children by type and calls those measures. It also checks whether an ancestor clips each widget,
 * and reports table and tree views with too few rows or with key columns scrolled away.
 * poorContrast checks palette colours against a contrast ratio, and otherFaces compares each
 * widget's resolved font family with the most used one; each returns readable findings, empty when
 * nothing is wrong.
 */
#include "TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>

namespace {

// QLineEdit keeps this much room free on either side of its text, and one pixel for the cursor.
constexpr int LineEditMargin = 2;
// A table or tree view with room for fewer rows than this is reported by cutTexts.
constexpr int MinimumRows = 5;

// Names a widget for messages: its own object name with its class, else the nearest named
// ancestor's name, then the class. Names starting with qt_ are Qt's internal ones and are skipped,
// so an unnamed QLabel inside a widget named form gives form/QLabel.
QString nameOf(const QWidget* widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
        return widget->objectName() + QLatin1Char(' ') + name;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            return up->objectName() + QLatin1Char('/') + name;
    }
    return name;
}

// The ancestor (below the nearest scroll area, which the user can scroll) that cuts off part of the
// widget; null when none does.
const QWidget* clippingAncestor(const QWidget* widget)
{
    // area starts as the widget's rect and is moved into each ancestor's coordinates in turn, so
    // that it can be intersected with that ancestor's own rect.
    QRect area = widget->rect();
    const QWidget* below = widget;
    for (const QWidget* up = widget->parentWidget(); up; below = up, up = up->parentWidget()) {
        area.translate(below->pos());
        // Reaching a scroll area's viewport ends the search, since what it hides can be scrolled
        // into view.
        auto* scroller = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (scroller && scroller->viewport() == up)
            return nullptr;
        const QRect shown = area.intersected(up->rect());
        // Any lost width or height counts: a 100 px wide area of which an ancestor shows only 90
        // px is clipped.
        if (shown.width() < area.width() || shown.height() < area.height())
            return up;
        // The window is the last ancestor checked; the walk never goes past it.
        if (up->isWindow())
            return nullptr;
    }
    return nullptr;
}

QString withoutMnemonic(QString text)
{
    // A doubled && is a literal ampersand: it is parked as a control character while the single
    // mnemonic markers are removed, then turned back into one &, so Save && &Close becomes Save &
    // Close.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

// A table's rows use the header's default section size; other views use the first row's hint, at
// least 1 px, or the font height plus 4 when there are no rows.
int rowHeightOf(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->verticalHeader()->defaultSectionSize();
    if (view->model() && view->model()->rowCount(view->rootIndex()) > 0)
        return std::max(1, view->sizeHintForRow(0));
    return view->fontMetrics().height() + 4;
}

// The cells of the view a user sees now: the rows in view, and of the columns those wholly in view (a
// table that scrolls sideways shows the others when scrolled to them).
QModelIndexList cellsInView(const QAbstractItemView* view)
{
    QModelIndexList cells;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return cells;
    const QRect shown = view->viewport()->rect();
    auto add = [&](const QModelIndex& row) {
        for (int column = 0; column < model->columnCount(row.parent()); ++column) {
            const QModelIndex cell = row.siblingAtColumn(column);
            const QRect rect = view->visualRect(cell);
            // Cells with no area, cells covered by an index widget and cells sticking out at
            // either side are skipped.
            if (rect.isEmpty() || view->indexWidget(cell) || rect.left() < shown.left() ||
                rect.right() > shown.right())
                continue;
            cells.append(cell);
        }
    };
    if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        // indexAt at the viewport's top-left gives the first row shown; indexBelow also steps into
        // expanded children, and the walk stops at the first row starting below the bottom edge.
        for (QModelIndex row = tree->indexAt(QPoint(0, 0)); row.isValid(); row = tree->indexBelow(row)) {
            if (tree->visualRect(row).top() > shown.bottom())
                break;
            // Only column 0 is passed in; add reaches the row's other columns through
            // siblingAtColumn.
            add(row.siblingAtColumn(0));
        }
        return cells;
    }
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        // rowAt gives -1 when no row is at the top edge, which is clamped to the first row.
        const int first = std::max(0, table->rowAt(0));
        for (int row = first; row < model->rowCount(view->rootIndex()); ++row) {
            if (table->isRowHidden(row))
                continue;
            if (table->rowViewportPosition(row) > shown.bottom())
                break;
            add(model->index(row, 0, view->rootIndex()));
        }
        return cells;
    }
    // Other views test every row against the viewport instead of stopping at the first row out of
    // view.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (view->visualRect(index).intersects(shown))
            add(index);
    }
    return cells;
}

// A view whose columns scroll sideways keeps its first column and the one with the widest text in
// view: the titles of those that are not.
QStringList columnsOutOfView(const QAbstractItemView* view)
{
    QStringList out;
    const QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    const QAbstractItemModel* model = view->model();
    if (!header || !model || header->isHidden() || header->count() == 0)
        return out;
    // Columns are scanned in visual order, and only a strictly wider text replaces the current
    // widest, so a tie goes to the leftmost shown column. Text is measured over at most the first
    // 60 rows.
    int first = -1;
    int widest = -1;
    int widestText = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        if (first < 0)
            first = logical;
        int text = 0;
        const int rows = std::min(model->rowCount(view->rootIndex()), 60);
        for (int row = 0; row < rows; ++row)
            text = std::max(text, view->fontMetrics().horizontalAdvance(
                                      model->index(row, logical, view->rootIndex()).data().toString()));
        if (text > widestText) {
            widestText = text;
            widest = logical;
        }
    }
    // Section positions do not account for scrolling, so the scroll bar's value is subtracted: a
    // section at 300 px with a scroll of 100 starts at 200 in the viewport.
    const int scrolled = view->horizontalScrollBar()->value();
    for (int logical : {first, widest}) {
        if (logical < 0)
            continue;
        const int left = header->sectionPosition(logical) - scrolled;
        // A column starting left of the viewport or ending past its right edge is out of view;
        // first and widest can be the same column, hence the duplicate check.
        if (left < 0 || left + header->sectionSize(logical) > view->viewport()->width()) {
            const QString title = model->headerData(logical, Qt::Horizontal).toString();
            if (!out.contains(title))
                out.append(title);
        }
    }
    return out;
}

// Relative luminance in sRGB: each channel is linearised and then weighted, so white gives 1 and
// black gives 0.
double luminance(const QColor& colour)
{
    auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// Alpha-blends front over back into an opaque colour: white at alpha 0.5 over black gives 0.5 in
// each channel.
QColor laidOver(const QColor& front, const QColor& back)
{
    const double alpha = front.alphaF();
    return QColor::fromRgbF(float(front.redF() * alpha + back.redF() * (1 - alpha)),
                            float(front.greenF() * alpha + back.greenF() * (1 - alpha)),
                            float(front.blueF() * alpha + back.blueF() * (1 - alpha)));
}

// Disabled widgets are checked against the Disabled palette group and all others against Active.
QPalette::ColorGroup groupOf(const QWidget* widget)
{
    return widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
}

// What a field shows: its text, or where it has none its placeholder.
QString fieldText(const QLineEdit* edit)
{
    return edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
}

// A value longer than any field can be shows whole in the field's tooltip.
bool wholeInToolTip(const QWidget* field, const QString& text)
{
    // A field at least FieldWidest wide whose tooltip repeats its text is not reported as too
    // narrow.
    return field->width() >= TextFit::FieldWidest && field->toolTip() == text;
}

} // namespace

namespace TextFit {

int lineEditShortfall(const QLineEdit* edit)
{
    const QString text = fieldText(edit);
    if (text.isEmpty())
        return 0;
    // The frame option mirrors the one QLineEdit paints with, so the style returns the same
    // contents rectangle; the line edit's own text margins are then taken off it.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    // The room left for text is the contents width minus 2 px on each side and 1 px for the
    // cursor: a 100 px contents area leaves 95 px.
    const int room = contents.width() - 2 * LineEditMargin - 1;
    // Text narrower than the room gives 0, never a negative value.
    return std::max(0, edit->fontMetrics().horizontalAdvance(text) - room);
}

int comboBoxShortfall(const QComboBox* box)
{
    // An editable box shows its text in its line edit, which is measured as one.
    if (box->isEditable())
        return 0;
    QString text = box->currentText();
    // With no item chosen the box shows its placeholder, so the placeholder is what gets measured.
    if (box->currentIndex() < 0)
        text = box->placeholderText();
    if (text.isEmpty())
        return 0;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.frame = box->hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = text;
    option.currentIcon = box->itemIcon(box->currentIndex());
    option.iconSize = box->iconSize();
    QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // An icon takes its width plus a 4 px gap from the left of the field.
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    // 2 px of the field are kept free around the text.
    const int room = field.width() - 2;
    return std::max(0, box->fontMetrics().horizontalAdvance(text) - room);
}

int labelShortfall(const QLabel* label)
{
    const QString text = label->text();
    // A label showing a pixmap has no text to fit.
    if (text.isEmpty() || !label->pixmap().isNull())
        return 0;
    // A wrapping label needs height rather than width: the shortfall is how much taller it would
    // have to be at its current width.
    if (label->wordWrap())
        return std::max(0, label->heightForWidth(label->width()) - label->height());

    // AutoText counts as rich when Qt::mightBeRichText guesses so, which is the same test the
    // label applies.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    // The margin comes off every side, but the indent comes off the width only.
    QRect contents =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->indent() > 0)
        contents.setWidth(contents.width() - label->indent());
    int need = 0;
    if (rich) {
        // Rich text is laid out in a document with the label's font and no document margin, and
        // its ideal width is rounded up.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        need = qCeil(document.idealWidth());
    } else {
        // Mnemonic markers are stripped only when the label has a buddy, the only case in which
        // the label hides them; each line is measured and the widest one counts.
        const QString shown = label->buddy() ? withoutMnemonic(text) : text;
        for (const QString& line : shown.split(QLatin1Char('\n')))
            need = std::max(need, label->fontMetrics().horizontalAdvance(line));
    }
    return std::max(0, need - contents.width());
}

int groupBoxShortfall(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return 0;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(box->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    // The style places the title at its full width; what lies past the box's edge is not drawn.
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The room runs from the title's left edge to the box's right edge; the need is the larger of
    // the style's label width and the plain width of the text.
    const int room = box->width() - std::max(0, title.left());
    const int need = std::max(title.width(), box->fontMetrics().horizontalAdvance(box->title()));
    return std::max(0, need - room);
}

int sectionShortfall(const QHeaderView* header, int logical)
{
    if (header->isSectionHidden(logical) || !header->model())
        return 0;
    const QString title = header->model()->headerData(logical, header->orientation()).toString();
    if (title.isEmpty())
        return 0;
    // As the header measures a section for its title: bold, with the style's padding and room for the
    // sort indicator where one can show.
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = logical;
    option.orientation = header->orientation();
    option.text = title;
    QFont font = header->font();
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    // SortDown is set only so that the style leaves room for an indicator, whatever the current
    // sort order is.
    if (header->isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    const int need =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    return std::max(0, need - header->sectionSize(logical));
}

// A push button draws its caption centred: spaces padding it on both sides may fall outside the button
// without hiding anything.
QString centredCaption(const QString& caption)
{
    // Removes the same number of spaces from both ends, the smaller of the two runs: two leading
    // spaces and one trailing space around OK leave one leading space.
    qsizetype before = 0;
    while (before < caption.size() && caption.at(before) == QLatin1Char(' '))
        ++before;
    qsizetype after = 0;
    // The trailing count stops where the leading run ended, so an all-space caption has no
    // trailing run and keeps all its spaces.
    while (after < caption.size() - before && caption.at(caption.size() - 1 - after) == QLatin1Char(' '))
        ++after;
    const qsizetype shared = std::min(before, after);
    return caption.mid(shared, caption.size() - 2 * shared);
}

int buttonShortfall(const QAbstractButton* button)
{
    QString text = withoutMnemonic(button->text());
    // Only push buttons centre their caption, so only their shared padding is ignored.
    if (qobject_cast<const QPushButton*>(button))
        text = centredCaption(text);
    const bool hasIcon = !button->icon().isNull();
    if (text.isEmpty() && !hasIcon)
        return 0;
    // A tool button is compared by its size hint against its size, in both width and height,
    // instead of by a contents rectangle.
    if (qobject_cast<const QToolButton*>(button)) {
        const QSize hint = button->sizeHint();
        return std::max({0, hint.width() - button->width(), hint.height() - button->height()});
    }
    QStyleOptionButton option;
    option.initFrom(button);
    // The option carries the raw text with its markers, as the button paints it; the text measured
    // below is the stripped one.
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isChecked())
        option.state |= QStyle::State_On;
    else if (button->isCheckable())
        option.state |= QStyle::State_Off;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    // Push buttons, check boxes and radio buttons each have their own contents sub-element; any
    // other button uses the push button's.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    } else if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    int width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    int height = text.isEmpty() ? 0 : metrics.ascent() + metrics.descent();
    if (hasIcon) {
        // An icon adds its width, plus a 4 px gap when text follows, and raises the height when it
        // is taller than the text.
        width += option.iconSize.width() + (text.isEmpty() ? 0 : 4);
        height = std::max(height, option.iconSize.height());
    }
    // The larger of the width and height shortfalls is returned, 0 when both fit.
    return std::max({0, width - room.width(), height - room.height()});
}

QSize itemShortfall(const QAbstractItemView* view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return QSize();
    QStyleOptionViewItem option;
    option.initFrom(view);
    // Hover is cleared so the result does not depend on where the mouse happens to be.
    option.state &= ~QStyle::State_MouseOver;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    // A view without a valid icon size is measured with the style's small icon size.
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view->textElideMode();
    option.widget = view;
    bool wraps = false;
    if (auto* table = qobject_cast<const QTableView*>(view))
        wraps = table->wordWrap();
    else if (auto* tree = qobject_cast<const QTreeView*>(view))
        wraps = tree->wordWrap();
    else if (auto* list = qobject_cast<const QListView*>(view))
        wraps = list->wordWrap();
    if (wraps)
        option.features |= QStyleOptionViewItem::WrapText;
    option.rect = view->visualRect(index);
    if (auto* list = qobject_cast<const QListView*>(view)) {
        // A list's row is as wide as its text; what the user sees of it is what fits the list.
        option.rect.setRight(std::min(option.rect.right(), list->viewport()->width() - 1));
    }
    // The delegate's size hint is the room it wants; the shortfall is taken per dimension, so a
    // zero size in both means the item fits.
    const QSize need = view->itemDelegateForIndex(index)->sizeHint(option, index);
    return QSize(std::max(0, need.width() - option.rect.width()),
                 std::max(0, need.height() - option.rect.height()));
}

int popupShortfall(QComboBox* box)
{
    if (box->count() == 0)
        return 0;
    int overhead = 0;
    // Opened as a user opens it: a press on its arrow.
    QStyleOptionComboBox arrowOption;
    arrowOption.initFrom(box);
    arrowOption.editable = box->isEditable();
    arrowOption.frame = box->hasFrame();
    arrowOption.subControls = QStyle::SC_All;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &arrowOption, QStyle::SC_ComboBoxArrow, box);
    // Pressing the arrow opens the list the way a user would; if the list does not become visible,
    // nothing is measured.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
    if (!box->view()->isVisible())
        return 0;
    const QAbstractItemView* view = box->view();
    if (box->isEditable()) {
        // A list of rows: each text between the margins of a focus frame.
        overhead = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    } else {
        // A menu: each row laid out as the closed box lays out its value.
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        // The overhead is the part of the closed box outside its value field: a 120 px box with a
        // 90 px field gives 30 px.
        overhead = box->width() -
                   box->style()
                       ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                       .width();
    }
    int lack = 0;
    for (int row = 0; row < box->count(); ++row) {
        int need = view->fontMetrics().horizontalAdvance(box->itemText(row));
        if (!box->itemIcon(row).isNull())
            need += box->iconSize().width() + 4;
        // The worst row decides: its text, icon and overhead beyond the list's viewport width is
        // the shortfall, and 0 when every row fits.
        lack = std::max(lack, need + overhead - view->viewport()->width());
    }
    // The list is closed again so that later checks find the box as it was.
    box->hidePopup();
    return lack;
}

double contrast(const QColor& front, const QColor& back)
{
    // A translucent background is first laid over white and the text over that; the ratio is
    // (lighter + 0.05) / (darker + 0.05), so black on white gives 21 and equal colours give 1.
    const QColor opaqueBack = back.alpha() == 255 ? back : laidOver(back, Qt::white);
    const double one = luminance(laidOver(front, opaqueBack));
    const double two = luminance(opaqueBack);
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

QStringList poorContrast(const QWidget* window)
{
    QStringList poor;
    // Pairs below this ratio are reported.
    constexpr double Least = 4.5;
    // A placeholder this close to a value's colour reads as one.
    constexpr double PlaceholderApart = 2.0;
    // Only visible widgets that belong to this window are checked, not those in child windows.
    auto shown = [window](const QWidget* widget) {
        return widget->isVisible() && widget->window() == window;
    };
    auto check = [&](const QWidget* widget, const QString& text, QPalette::ColorRole front,
                     QPalette::ColorRole back) {
        const QPalette::ColorGroup group = groupOf(widget);
        const double ratio =
            contrast(widget->palette().color(group, front), widget->palette().color(group, back));
        if (ratio < Least)
            poor.append(QStringLiteral("%1 \"%2\": contrast %3:1 (%4 on %5)")
                            .arg(nameOf(widget), text.left(40))
                            .arg(ratio, 0, 'f', 2)
                            .arg(widget->palette().color(group, front).name(QColor::HexArgb),
                                 widget->palette().color(group, back).name()));
    };
    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!shown(edit))
            continue;
        const QPalette::ColorGroup group = groupOf(edit);
        // A field with a value is checked as text on base; an empty field is checked instead for a
        // placeholder that looks too much like a value.
        if (!edit->displayText().isEmpty()) {
            check(edit, edit->displayText(), QPalette::Text, QPalette::Base);
        } else if (!edit->placeholderText().isEmpty()) {
            const QColor base = edit->palette().color(group, QPalette::Base);
            // Both colours are laid over the base first, so a translucent placeholder colour is
            // compared as it actually appears.
            const QColor value = laidOver(edit->palette().color(group, QPalette::Text), base);
            const QColor placeholder =
                laidOver(edit->palette().color(group, QPalette::PlaceholderText), base);
            if (contrast(placeholder, value) < PlaceholderApart)
                poor.append(QStringLiteral("%1 \"%2\": placeholder %3 reads as a value %4")
                                .arg(nameOf(edit), edit->placeholderText().left(40), placeholder.name(),
                                     value.name()));
        }
    }
    for (const QComboBox* box : window->findChildren<QComboBox*>()) {
        // Editable boxes are skipped here because their line edit is checked in the loop above.
        if (shown(box) && !box->isEditable() && !box->currentText().isEmpty())
            check(box, box->currentText(), QPalette::Text, QPalette::Base);
    }
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // Item views and text edits are checked on their palette colours alone, with no text
        // quoted in the message.
        if (shown(view) && view->model() && view->model()->rowCount(view->rootIndex()) > 0)
            check(view, QString(), QPalette::Text, QPalette::Base);
    }
    for (const QWidget* edit : window->findChildren<QWidget*>()) {
        if (shown(edit) &&
            (qobject_cast<const QTextEdit*>(edit) || qobject_cast<const QPlainTextEdit*>(edit)))
            check(edit, QString(), QPalette::Text, QPalette::Base);
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        // Labels, check boxes and radio buttons are checked with their own foreground and
        // background roles, which can differ from Text and Base.
        if (shown(label) && !label->text().isEmpty() && label->pixmap().isNull())
            check(label, label->text(), label->foregroundRole(), label->backgroundRole());
    }
    for (const QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        if (shown(box) && (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box)) &&
            !box->text().isEmpty())
            check(box, box->text(), box->foregroundRole(), box->backgroundRole());
    }
    return poor;
}

QStringList otherFaces(const QWidget* window)
{
    // Maps each resolved font family to descriptions of the visible widgets drawn in it; QMap
    // keeps the families in alphabetical order.
    QMap<QString, QStringList> faces;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window)
            continue;
        QString text;
        // Each widget kind gives the text it shows; views and headers stand as (items) so that
        // they are counted even though their text lies in cells.
        if (auto* label = qobject_cast<const QLabel*>(widget))
            text = label->pixmap().isNull() ? label->text() : QString();
        else if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            text = fieldText(edit);
        else if (auto* box = qobject_cast<const QComboBox*>(widget))
            text = box->isEditable() ? QString() : box->currentText();
        else if (auto* button = qobject_cast<const QAbstractButton*>(widget))
            text = button->text();
        else if (auto* group = qobject_cast<const QGroupBox*>(widget))
            text = group->title();
        else if (qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QHeaderView*>(widget))
            text = QStringLiteral("(items)");
        if (text.isEmpty())
            continue;
        faces[QFontInfo(widget->font()).family()].append(nameOf(widget) + QStringLiteral(" \"") +
                                                         text.left(30) + QLatin1Char('"'));
    }
    QString most;
    for (auto it = faces.cbegin(); it != faces.cend(); ++it) {
        // The family used by the most widgets is taken as the expected one; on a tie the
        // alphabetically first stays, since only a strictly longer list replaces it.
        if (most.isEmpty() || it.value().size() > faces.value(most).size())
            most = it.key();
    }
    QStringList other;
    for (auto it = faces.cbegin(); it != faces.cend(); ++it) {
        if (it.key() == most)
            continue;
        // Every widget drawn in any other family is listed with both family names.
        for (const QString& where : it.value())
            other.append(QStringLiteral("%1: drawn in %2, not %3").arg(where, it.key(), most));
    }
    return other;
}

QStringList cutTexts(const QWidget* window, bool openPopups)
{
    QStringList cut;
    // A widget with zero width or height is not measured.
    auto shown = [window](const QWidget* widget) {
        return widget->isVisible() && widget->window() == window && widget->width() > 0 &&
               widget->height() > 0;
    };
    auto report = [&cut](const QWidget* widget, const QString& text, const QString& what) {
        cut.append(QStringLiteral("%1 \"%2\": %3").arg(nameOf(widget), text.left(60), what));
    };
    auto checkClipping = [&](const QWidget* widget, const QString& text) {
        if (const QWidget* clipper = clippingAncestor(widget))
            report(widget, text, QStringLiteral("cut off by %1").arg(nameOf(clipper)));
    };

    for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!shown(edit))
            continue;
        const QString text = fieldText(edit);
        // The line edit of a combo box shows the box's value.
        const QWidget* field =
            qobject_cast<const QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
        const int lack = lineEditShortfall(edit);
        // For the line edit inside a combo box, the tooltip rule looks at the combo box's width
        // and tooltip.
        if (lack && !wholeInToolTip(field, text))
            report(edit, text, QStringLiteral("%1 px too narrow").arg(lack));
        if (!text.isEmpty())
            checkClipping(edit, text);
    }
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!shown(box))
            continue;
        const int lack = comboBoxShortfall(box);
        if (lack && !wholeInToolTip(box, box->currentText()))
            report(box, box->currentText(), QStringLiteral("%1 px too narrow").arg(lack));
        if (!box->currentText().isEmpty())
            checkClipping(box, box->currentText());
        // Lists are opened only when the caller asks, because that presses the mouse on the box; a
        // disabled box is not opened.
        if (openPopups && box->isEnabled()) {
            if (const int lackInList = popupShortfall(box))
                report(box, box->currentText(), QStringLiteral("its list %1 px too narrow").arg(lackInList));
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shown(button) || button->text().isEmpty())
            continue;
        if (const int lack = buttonShortfall(button))
            report(button, button->text(), QStringLiteral("%1 px too small").arg(lack));
        checkClipping(button, button->text());
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
        // A wrapping label lacks height, so it is reported as too short rather than too narrow.
        if (const int lack = labelShortfall(label))
            report(label, label->text(),
                   QStringLiteral("%1 px too %2").arg(lack).arg(label->wordWrap() ? "short" : "narrow"));
        checkClipping(label, label->text());
    }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
        if (!shown(box))
            continue;
        if (const int lack = groupBoxShortfall(box))
            report(box, box->title(), QStringLiteral("title %1 px too narrow").arg(lack));
        if (!box->title().isEmpty())
            checkClipping(box, box->title());
    }
    for (const QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (!shown(header) || header->orientation() != Qt::Horizontal)
            continue;
        for (int logical = 0; logical < header->count(); ++logical) {
            // A header's findings are reported under its parent view's name.
            if (const int lack = sectionShortfall(header, logical))
                report(header->parentWidget(),
                       header->model()->headerData(logical, Qt::Horizontal).toString(),
                       QStringLiteral("title %1 px too narrow").arg(lack));
        }
    }
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!shown(view))
            continue;
        for (const QModelIndex& cell : cellsInView(view)) {
            const QSize lack = itemShortfall(view, cell);
            // A cell is reported once, with width taking precedence over height.
            if (lack.width() > 0)
                report(view, cell.data().toString(),
                       QStringLiteral("item %1 px too narrow (row %2, column %3)")
                           .arg(lack.width())
                           .arg(cell.row())
                           .arg(cell.column()));
            else if (lack.height() > 0)
                report(view, cell.data().toString(),
                       QStringLiteral("item %1 px too low (row %2, column %3)")
                           .arg(lack.height())
                           .arg(cell.row())
                           .arg(cell.column()));
        }
        if (!(qobject_cast<const QTableView*>(view) || qobject_cast<const QTreeView*>(view)))
            continue;
        // The number of rows that fit is the viewport height divided by the row height, rounded
        // down: 100 px with 22 px rows gives 4, which is below MinimumRows.
        const int rows = view->viewport()->height() / rowHeightOf(view);
        if (rows < MinimumRows)
            report(view, QString(), QStringLiteral("room for %1 rows").arg(rows));
        for (const QString& column : columnsOutOfView(view))
            report(view, column, QStringLiteral("column out of view"));
    }
    for (const QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if (!shown(area) || qobject_cast<const QAbstractItemView*>(area) ||
            qobject_cast<const QTextEdit*>(area) || qobject_cast<const QPlainTextEdit*>(area))
            continue;
        // A nonzero maximum on the horizontal scroll bar means the content is wider than the area
        // by that many pixels.
        if (const int sideways = area->horizontalScrollBar()->maximum(); sideways > 0)
            report(area, QString(), QStringLiteral("scrolls sideways by %1 px").arg(sideways));
    }
    return cut;
}

} // namespace TextFit
