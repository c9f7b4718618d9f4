#include "TextFit.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

#include <algorithm>

namespace {

// QLineEdit keeps this much room free on either side of its text, and one pixel for the cursor.
constexpr int LineEditMargin = 2;
constexpr int MinimumRows = 5;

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
    QRect area = widget->rect();
    const QWidget* below = widget;
    for (const QWidget* up = widget->parentWidget(); up; below = up, up = up->parentWidget()) {
        area.translate(below->pos());
        auto* scroller = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (scroller && scroller->viewport() == up)
            return nullptr;
        const QRect shown = area.intersected(up->rect());
        if (shown.width() < area.width() || shown.height() < area.height())
            return up;
        if (up->isWindow())
            return nullptr;
    }
    return nullptr;
}

QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

int rowHeightOf(const QAbstractItemView* view)
{
    if (auto* table = qobject_cast<const QTableView*>(view))
        return table->verticalHeader()->defaultSectionSize();
    if (view->model() && view->model()->rowCount(view->rootIndex()) > 0)
        return std::max(1, view->sizeHintForRow(0));
    return view->fontMetrics().height() + 4;
}

} // namespace

namespace TextFit {

int lineEditShortfall(const QLineEdit* edit)
{
    QString text = edit->displayText();
    if (text.isEmpty())
        text = edit->placeholderText();
    if (text.isEmpty())
        return 0;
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
    const int room = contents.width() - 2 * LineEditMargin - 1;
    return std::max(0, edit->fontMetrics().horizontalAdvance(text) - room);
}

int comboBoxShortfall(const QComboBox* box)
{
    // An editable box shows its text in its line edit, which is measured as one.
    if (box->isEditable())
        return 0;
    QString text = box->currentText();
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
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    const int room = field.width() - 2;
    return std::max(0, box->fontMetrics().horizontalAdvance(text) - room);
}

int labelShortfall(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || !label->pixmap().isNull())
        return 0;
    if (label->wordWrap())
        return std::max(0, label->heightForWidth(label->width()) - label->height());

    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    QRect contents =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->indent() > 0)
        contents.setWidth(contents.width() - label->indent());
    int need = 0;
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        need = qCeil(document.idealWidth());
    } else {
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
    if (header->isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    const int need =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    return std::max(0, need - header->sectionSize(logical));
}

QStringList cutTexts(const QWidget* window)
{
    QStringList cut;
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
        const QString text = edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
        if (const int lack = lineEditShortfall(edit))
            report(edit, text, QStringLiteral("%1 px too narrow").arg(lack));
        if (!text.isEmpty())
            checkClipping(edit, text);
    }
    for (const QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!shown(box))
            continue;
        if (const int lack = comboBoxShortfall(box))
            report(box, box->currentText(), QStringLiteral("%1 px too narrow").arg(lack));
        if (!box->currentText().isEmpty())
            checkClipping(box, box->currentText());
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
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
            if (const int lack = sectionShortfall(header, logical))
                report(header->parentWidget(),
                       header->model()->headerData(logical, Qt::Horizontal).toString(),
                       QStringLiteral("title %1 px too narrow").arg(lack));
        }
    }
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!shown(view) || !(qobject_cast<const QTableView*>(view) || qobject_cast<const QTreeView*>(view)))
            continue;
        const int rows = view->viewport()->height() / rowHeightOf(view);
        if (rows < MinimumRows)
            report(view, QString(), QStringLiteral("room for %1 rows").arg(rows));
    }
    return cut;
}

} // namespace TextFit
