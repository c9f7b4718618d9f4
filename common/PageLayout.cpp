#include "common/PageLayout.h"

#include "common/QueuedPass.h"
#include "common/VisibleRowFitter.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Rows measured from the first one in view: about two screenfuls.
constexpr int SampleRows = 60;

class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QAbstractItemView* view)
        : QObject(view)
        , view(view)
        , viewport(view->viewport())
        , refit(
              this, [this] { fit(); },
              QueuedPass::Rows | QueuedPass::Columns | QueuedPass::Reset | QueuedPass::Headers)
    {
        setObjectName(QStringLiteral("columnFitter"));
        viewport->installEventFilter(this);
    }

    void fit()
    {
        QHeaderView* columns = header();
        QAbstractItemModel* model = view->model();
        refit.follow(model);
        if (!columns || !model)
            return;
        fitted = shape();
        resizeSections(columns, *model);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A page sets its models and header modes at will; whatever it did is seen before the next paint.
        if (watched == viewport &&
            (event->type() == QEvent::Resize || (event->type() == QEvent::Paint && stale())))
            refit.schedule();
        return QObject::eventFilter(watched, event);
    }

private:
    struct Shape {
        const QAbstractItemModel* model = nullptr;
        int columns = -1;
        int rows = -1;
        int shown = -1;
        int width = -1;
        bool operator==(const Shape& other) const
        {
            return model == other.model && columns == other.columns && rows == other.rows &&
                   shown == other.shown && width == other.width;
        }
    };

    QHeaderView* header() const
    {
        if (auto* table = qobject_cast<QTableView*>(view))
            return table->horizontalHeader();
        if (auto* tree = qobject_cast<QTreeView*>(view))
            return tree->header();
        return nullptr;
    }

    // The width the columns may share: the viewport's, less a vertical scroll bar whether or not one is
    // shown, so that a scroll bar coming or going never makes the columns fit again.
    int availableWidth() const { return std::max(0, PageLayout::widthBesideScrollBar(*view)); }

    Shape shape() const
    {
        Shape now;
        QHeaderView* columns = header();
        now.model = view->model();
        if (!columns || !now.model)
            return now;
        now.columns = columns->count();
        now.rows = now.model->rowCount(view->rootIndex());
        now.shown = now.columns - columns->hiddenSectionCount();
        now.width = availableWidth();
        return now;
    }

    bool stale() const
    {
        if (!(shape() == fitted))
            return true;
        QHeaderView* columns = header();
        if (!columns)
            return false;
        if (columns->stretchLastSection())
            return true;
        for (int column = 0; column < columns->count(); ++column) {
            if (!columns->isSectionHidden(column) &&
                columns->sectionResizeMode(column) != QHeaderView::Interactive)
                return true;
        }
        return false;
    }

    // The indexes of column 0 of the rows to measure: those from the first row in view on.
    std::vector<QModelIndex> sampleRows(const QAbstractItemModel& model) const
    {
        std::vector<QModelIndex> rows;
        const QModelIndex root = view->rootIndex();
        if (auto* tree = qobject_cast<QTreeView*>(view)) {
            QModelIndex row = tree->indexAt(QPoint(0, 0));
            if (!row.isValid())
                row = model.index(0, 0, root);
            for (; row.isValid() && int(rows.size()) < SampleRows; row = tree->indexBelow(row))
                rows.push_back(row.siblingAtColumn(0));
            return rows;
        }
        auto* table = qobject_cast<QTableView*>(view);
        const int first = table ? std::max(0, table->rowAt(0)) : 0;
        const int last = std::min(model.rowCount(root), first + SampleRows);
        for (int row = first; row < last; ++row) {
            if (!table || !table->isRowHidden(row))
                rows.push_back(model.index(row, 0, root));
        }
        return rows;
    }

    int cellWidth(const QModelIndex& index, QStyleOptionViewItem option) const
    {
        int width = view->itemDelegateForIndex(index)->sizeHint(option, index).width();
        if (auto* tree = qobject_cast<QTreeView*>(view)) {
            if (tree->header()->visualIndex(index.column()) == 0) {
                int depth = tree->rootIsDecorated() ? 1 : 0;
                for (QModelIndex parent = index.parent(); parent.isValid() && parent != view->rootIndex();
                     parent = parent.parent())
                    ++depth;
                width += depth * tree->indentation();
            }
        } else if (auto* table = qobject_cast<QTableView*>(view); table && table->showGrid()) {
            width += 1;
        }
        return width;
    }

    void resizeSections(QHeaderView* columns, const QAbstractItemModel& model)
    {
        const int count = columns->count();
        if (count == 0)
            return;

        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = QRect();
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.decorationSize =
            view->iconSize().isValid()
                ? view->iconSize()
                : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view),
                        view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view));
        option.widget = view;

        const std::vector<QModelIndex> rows = sampleRows(model);
        std::vector<int> title(count, 0);
        std::vector<int> need(count, 0);
        int widest = -1;
        int total = 0;
        for (int column = 0; column < count; ++column) {
            if (columns->isSectionHidden(column))
                continue;
            title[column] = PageLayout::titleWidth(*columns, column);
            need[column] = title[column];
            for (const QModelIndex& row : rows)
                need[column] = std::max(need[column], cellWidth(row.siblingAtColumn(column), option));
            total += need[column];
            if (widest < 0 || need[column] > need[widest])
                widest = column;
        }
        if (widest < 0)
            return;

        const int available = availableWidth();
        if (total <= available) {
            need[widest] += available - total;
        } else {
            // The widest text wraps before anything is pushed off the edge, as long as its column keeps
            // its title whole and room for a few words; short of that the view scrolls, and the column
            // keeps a quarter of the width.
            const int fitting = available - total + need[widest];
            const int readable = std::max(title[widest], 12 * view->fontMetrics().averageCharWidth());
            need[widest] =
                fitting >= readable ? fitting : std::max(readable, std::min(need[widest], available / 4));
        }

        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(QHeaderView::Interactive);
        for (int column = 0; column < count; ++column) {
            if (!columns->isSectionHidden(column))
                columns->resizeSection(column, need[column]);
        }
    }

    QAbstractItemView* view;
    QPointer<QWidget> viewport;
    QueuedPass refit;
    Shape fitted;
};

// Applies a size rule to a widget again whenever what it depends on may have changed: the widget's
// style sheet and font arrive with its polish, after the page's constructor has run.
class SizeRule : public QObject
{
public:
    SizeRule(QWidget* widget, const char* name, std::function<void()> apply)
        : QObject(widget)
        , apply(std::move(apply))
    {
        setObjectName(QLatin1String(name));
        widget->installEventFilter(this);
        this->apply();
    }

    static bool has(QWidget* widget, const char* name)
    {
        return widget->findChild<SizeRule*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::StyleChange:
        case QEvent::FontChange:
            // A form handed from one panel to another under style sheets is restyled widget by widget
            // while it is hidden; its Show applies the rule once it all has arrived.
            if (!static_cast<QWidget*>(parent())->isVisible())
                break;
            apply();
            break;
        case QEvent::Show:
        case QEvent::Polish:
        case QEvent::LayoutRequest:
        case QEvent::Resize:
            apply();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> apply;
};

// Keeps a line edit or combo box at least as wide as its text, up to WidestField; a longer text shows
// whole in the tooltip. The width the form gave the field stays its least.
class FieldFitter : public QObject
{
public:
    FieldFitter(QWidget* field, QLineEdit* edit, QComboBox* box)
        : QObject(field)
        , field(field)
        , edit(edit)
        , box(box)
        , formMinimum(field->minimumWidth())
        , formToolTip(field->toolTip())
    {
        setObjectName(QStringLiteral("fieldFitter"));
        if (edit)
            connect(edit, &QLineEdit::textChanged, this, &FieldFitter::fit);
        if (box) {
            connect(box, &QComboBox::currentTextChanged, this, &FieldFitter::fit);
            connect(box, &QComboBox::editTextChanged, this, &FieldFitter::fit);
        }
        field->installEventFilter(this);
        if (box && box->lineEdit())
            box->lineEdit()->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The padding of a style sheet arrives with the polish; Show comes after it. A hidden field is
        // fitted again when it shows (a form handed on under style sheets is restyled while hidden).
        if (event->type() == QEvent::Show || event->type() == QEvent::Polish ||
            ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
             field->isVisible()))
            fit();
        else if (opensList(watched, event))
            fitList();
        return QObject::eventFilter(watched, event);
    }

private:
    QString shownText() const
    {
        if (edit) {
            const QString text = edit->displayText();
            return text.isEmpty() ? edit->placeholderText() : text;
        }
        // An editable box shows its edit text, which need not be one of its rows.
        const QString text = box->currentText();
        return text.isEmpty() && box->currentIndex() < 0 ? box->placeholderText() : text;
    }

    // What the field's frame, padding and margins take of its width, as its style draws it.
    int overhead() const
    {
        constexpr int Probe = 1000;
        QStyle* style = field->style();
        if (box) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.rect = QRect(0, 0, Probe, box->height());
            option.editable = box->isEditable();
            option.frame = box->hasFrame();
            option.subControls = QStyle::SC_All;
            const int editField =
                style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                    .width();
            int inner = 2;
            if (QLineEdit* line = box->lineEdit())
                inner = lineOverhead(line);
            return Probe - editField + inner;
        }
        return lineOverhead(edit);
    }

    static int lineOverhead(QLineEdit* line)
    {
        constexpr int Probe = 1000;
        QStyleOptionFrame option;
        option.initFrom(line);
        option.rect = QRect(0, 0, Probe, line->height());
        option.lineWidth =
            line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        const QMargins margins = line->textMargins();
        const int contents =
            line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line).width();
        // QLineEdit keeps two pixels free on either side of its text and one for the cursor.
        return Probe - contents + margins.left() + margins.right() + 2 * 2 + 1;
    }

    // The widget that draws the text: an editable box's line edit, whose font need not be the box's.
    const QWidget* drawer() const
    {
        if (box && box->lineEdit())
            return box->lineEdit();
        return field;
    }

    // An editable box's list opens as wide as the box; it is made wide enough for its widest row just
    // before it opens (a box that cannot be edited opens its list that wide by itself). Measured then,
    // the list costs nothing while the page is built, reused or scrolled.
    bool opensList(QObject* watched, QEvent* event) const
    {
        // The event first: a box being destroyed still passes events (its children going) to its
        // filters, when it is no longer a combo box.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
            return false;
        if (!box || !box->isEditable())
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            return watched == box;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_F4 || ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
                                            (key->modifiers() & Qt::AltModifier));
    }

    void fitList()
    {
        QAbstractItemView* view = box->view();
        const QFontMetrics metrics = view->fontMetrics();
        const int iconWidth = box->iconSize().width() + 4;
        int widest = 0;
        for (int row = 0; row < box->count(); ++row) {
            int width = metrics.horizontalAdvance(box->itemText(row));
            if (!box->itemIcon(row).isNull())
                width += iconWidth;
            widest = std::max(widest, width);
        }
        // As an item is drawn: its text between the margins of a focus frame, in a framed view with a
        // scroll bar when there are more rows than the list shows at once.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        int width = widest + 2 * margin + 2 * view->frameWidth();
        if (box->count() > box->maxVisibleItems())
            width += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        if (view->minimumWidth() != width)
            view->setMinimumWidth(width);
    }

    void fit()
    {
        const QString text = shownText();
        const int need = drawer()->fontMetrics().horizontalAdvance(text) + overhead();
        const int limit = std::max(formMinimum, PageLayout::WidestField);
        // An explicit minimum below the field's own would let the layout squeeze it further.
        const int width = need > field->minimumSizeHint().width()
                              ? std::min(std::max(formMinimum, need), limit)
                              : formMinimum;
        if (field->minimumWidth() != width)
            field->setMinimumWidth(width);
        const bool cut = need > limit;
        if (cut)
            field->setToolTip(text);
        else if (field->toolTip() != formToolTip)
            field->setToolTip(formToolTip);
    }

    QWidget* field;
    QLineEdit* edit;
    QComboBox* box;
    int formMinimum;
    QString formToolTip;
};

// A button's least width: its caption as drawn centred, less the spaces that would fall outside the
// button on both sides. Applied again whenever the caption may have changed, as a page's Action button's
// does.
void leaveOutPadding(QPushButton* button)
{
    const QString text = button->text();
    qsizetype before = 0;
    while (before < text.size() && text.at(before) == QLatin1Char(' '))
        ++before;
    qsizetype after = 0;
    while (after < text.size() - before && text.at(text.size() - 1 - after) == QLatin1Char(' '))
        ++after;
    const qsizetype kept = std::abs(before - after);
    QString shown = text.trimmed();
    shown.prepend(QString(before > after ? kept : 0, QLatin1Char(' ')));
    shown.append(QString(after > before ? kept : 0, QLatin1Char(' ')));
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = shown;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QSize contents = button->fontMetrics().size(Qt::TextShowMnemonic, shown);
    if (!option.icon.isNull())
        contents.rwidth() += option.iconSize.width() + 4;
    const int least =
        button->style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, button).width();
    // No explicit minimum where the caption has no padding to give up.
    const int wanted = least < button->sizeHint().width() ? least : 0;
    if (button->minimumWidth() != wanted)
        button->setMinimumWidth(wanted);
}

// Shows its column while any of the column's buttons is shown.
class ButtonColumn : public QObject
{
public:
    explicit ButtonColumn(QWidget* column)
        : QObject(column)
        , column(column)
    {
        for (QAbstractButton* button : column->findChildren<QAbstractButton*>())
            button->installEventFilter(this);
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        const QList<QAbstractButton*> buttons = column->findChildren<QAbstractButton*>();
        const bool any = std::any_of(buttons.cbegin(), buttons.cend(),
                                     [](const QAbstractButton* button) { return !button->isHidden(); });
        column->setVisible(any);
    }

    QWidget* column;
};

} // namespace

namespace PageLayout {

int titleWidth(const QHeaderView& header, int logical)
{
    const QAbstractItemModel* model = header.model();
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = logical;
    option.orientation = header.orientation();
    QFont font = header.font();
    const QVariant fontData = model->headerData(logical, header.orientation(), Qt::FontRole);
    if (fontData.canConvert<QFont>())
        font = fontData.value<QFont>();
    font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    option.text = model->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
    option.textAlignment = header.defaultAlignment();
    if (header.isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    const int width =
        header.style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header).width();
    return std::max(header.minimumSectionSize(), width);
}

void fitFields(QWidget* page)
{
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        // The line edits inside combo and spin boxes belong to their box.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
            continue;
        if (!edit->findChild<FieldFitter*>(QStringLiteral("fieldFitter"), Qt::FindDirectChildrenOnly))
            new FieldFitter(edit, edit, nullptr);
    }
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        if (!box->findChild<FieldFitter*>(QStringLiteral("fieldFitter"), Qt::FindDirectChildrenOnly))
            new FieldFitter(box, nullptr, box);
    }
}

void keepRowsInView(QAbstractItemView* view, int rows)
{
    if (SizeRule::has(view, "rowsInView"))
        return;
    auto* rule = new SizeRule(view, "rowsInView", [view, rows] {
        int rowHeight = view->fontMetrics().height() + 8;
        int headerHeight = 0;
        if (auto* table = qobject_cast<QTableView*>(view)) {
            rowHeight = std::max(rowHeight, table->verticalHeader()->defaultSectionSize());
            if (!table->horizontalHeader()->isHidden())
                headerHeight = table->horizontalHeader()->sizeHint().height();
        } else if (auto* tree = qobject_cast<QTreeView*>(view)) {
            if (!tree->header()->isHidden())
                headerHeight = tree->header()->sizeHint().height();
        }
        const int frame = 2 * view->frameWidth();
        const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        const int least = headerHeight + rows * rowHeight + frame + scrollBar;
        if (view->minimumHeight() < least)
            view->setMinimumHeight(least);
        if (view->maximumHeight() < least)
            view->setMaximumHeight(least);
    });
    // The headers' style sheet, which sets the row height, arrives with their own polish.
    if (auto* table = qobject_cast<QTableView*>(view)) {
        table->verticalHeader()->installEventFilter(rule);
        table->horizontalHeader()->installEventFilter(rule);
    } else if (auto* tree = qobject_cast<QTreeView*>(view)) {
        tree->header()->installEventFilter(rule);
    }
}

void hideAndStretch(QHeaderView* header, std::initializer_list<int> hidden)
{
    // A section hidden while the header stretches keeps its width there, and every shown section after
    // it would start that far to the right: sections are hidden while the header is interactive.
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int section : hidden)
        header->hideSection(section);
    header->setSectionResizeMode(QHeaderView::Stretch);
}

int widthBesideScrollBar(const QAbstractScrollArea& area)
{
    int width = area.maximumViewportSize().width();
    if (area.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width -= area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    return width;
}

int itemsSideBySide(const QBoxLayout& row, int spacing)
{
    int width = 0;
    int shown = 0;
    for (int index = 0; index < row.count(); ++index) {
        QLayoutItem* item = row.itemAt(index);
        width += item->minimumSize().width();
        if (!item->isEmpty())
            ++shown;
    }
    return width + std::max(0, shown - 1) * spacing;
}

void keepTitleWhole(QGroupBox* box)
{
    if (SizeRule::has(box, "titleWhole"))
        return;
    new SizeRule(box, "titleWhole", [box] {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = Qt::Alignment(box->alignment());
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        // Measured in a box wide enough, so that the style places the title whole.
        option.rect = QRect(0, 0, 4000, std::max(box->height(), 100));
        const QRect title =
            box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // An explicit minimum would stand in for what the box's layout needs, so there is one only
        // while the title needs more.
        const int least = title.right() + 1 + std::max(0, title.left());
        const int wanted = least > box->minimumSizeHint().width() ? least : 0;
        if (box->minimumWidth() != wanted)
            box->setMinimumWidth(wanted);
    });
}

void letPaddingGo(QPushButton* button)
{
    if (!SizeRule::has(button, "paddingGoes"))
        new SizeRule(button, "paddingGoes", [button] { leaveOutPadding(button); });
}

void sizeToCurrentPage(QStackedWidget* stack)
{
    if (SizeRule::has(stack, "currentPageSize"))
        return;
    // A page's size policy is set aside while it is not shown, so that it asks for no room.
    auto apply = [stack] {
        for (int index = 0; index < stack->count(); ++index) {
            QWidget* page = stack->widget(index);
            const QVariant own = page->property("kumbraOwnSizePolicy");
            if (!own.isValid())
                page->setProperty("kumbraOwnSizePolicy", QVariant::fromValue(page->sizePolicy()));
            const QSizePolicy policy = page == stack->currentWidget()
                                           ? page->property("kumbraOwnSizePolicy").value<QSizePolicy>()
                                           : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            if (page->sizePolicy() != policy)
                page->setSizePolicy(policy);
        }
    };
    new SizeRule(stack, "currentPageSize", apply);
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, apply);
}

void fitPage(QWidget* page)
{
    for (QStackedWidget* stack : page->findChildren<QStackedWidget*>())
        sizeToCurrentPage(stack);
    fitFields(page);
    fitAllColumns(page);
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        keepTitleWhole(box);
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view))
            keepRowsInView(view, 5);
        // A wrapped text gets the lines it needs as its row comes into view.
        auto* table = qobject_cast<QTableView*>(view);
        if (table && table->wordWrap() &&
            !table->findChild<VisibleRowFitter*>(QString(), Qt::FindDirectChildrenOnly))
            new VisibleRowFitter(table);
    }
}

void fitColumns(QAbstractItemView* view)
{
    if (!view)
        return;
    auto* fitter = view->findChild<ColumnFitter*>(QStringLiteral("columnFitter"), Qt::FindDirectChildrenOnly);
    if (!fitter)
        fitter = new ColumnFitter(view);
    fitter->fit();
}

void fitAllColumns(QWidget* page)
{
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view))
            fitColumns(view);
    }
}

void hideWhenEmpty(QWidget* column)
{
    if (column->findChild<QObject*>(QStringLiteral("hiddenWhenEmpty"), Qt::FindDirectChildrenOnly))
        return;
    auto* watcher = new ButtonColumn(column);
    watcher->setObjectName(QStringLiteral("hiddenWhenEmpty"));
}

void keepNarrow(QWidget* column)
{
    if (SizeRule::has(column, "keptNarrow"))
        return;
    new SizeRule(column, "keptNarrow", [column] {
        // As wide as the widest caption shown needs, its padding aside; every button as wide as the
        // column, so that a checked one is highlighted as wide as the others.
        const QList<QPushButton*> buttons = column->findChildren<QPushButton*>();
        int widest = 0;
        for (QPushButton* button : buttons) {
            leaveOutPadding(button);
            if (!button->isHidden())
                widest = std::max(widest, button->minimumWidth() > 0 ? button->minimumWidth()
                                                                     : button->sizeHint().width());
        }
        if (widest == 0)
            return;
        for (QPushButton* button : buttons) {
            if (button->maximumWidth() != widest)
                button->setMaximumWidth(widest);
        }
    });
}

void fitWindowToScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = window->size().boundedTo(available.size()).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    QRect placed(window->pos(), size);
    placed.moveCenter(available.center());
    window->move(placed.topLeft());
}

void makeScrollable(QWidget* page)
{
    QLayout* contents = page->layout();
    if (!contents)
        return;
    // A page that is one scroll area already scrolls as a whole.
    if (contents->count() == 1 && qobject_cast<QScrollArea*>(contents->itemAt(0)->widget()))
        return;
    auto* inner = new QWidget;
    inner->setObjectName(page->objectName() + QStringLiteral("Contents"));
    // Taking over the layout moves the widgets it manages along with it. The layout holds the contents
    // at their least size, so that a field growing for its text widens what the scroll area scrolls.
    inner->setLayout(contents);
    contents->setSizeConstraint(QLayout::SetMinimumSize);

    auto* area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);

    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
}

} // namespace PageLayout
