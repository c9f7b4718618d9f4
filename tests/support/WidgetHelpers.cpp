/*
 * Helpers that tests use to find named widgets, count a page's unanswered requests, control the
 * application's toasts, find entity tree items, read how a delegate paints rows, scroll a page
 * through and flatten a form into comparable text lines. Most are plain lookups. The toast helpers
 * change InfoPopupWidget's shared close interval, which stays at ten minutes from holdToasts until
 * releaseToasts sets it back to 5000 ms. formShows gathers one entry per named widget under its
 * path, and for item views it goes on through describeView and describeModel to list every model
 * row.
 */
#include "WidgetHelpers.h"

#include "Frontend/sites/EntityTree.h"
#include "api/HttpWorker.h"
#include "common/InfoPopupWidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

QPushButton* button(QObject* window, const char* name)
{
    // child stops the run when the button is missing, so this never returns null.
    return child<QPushButton>(window, name);
}

int requestsOut(QObject* page)
{
    // findChildren searches recursively, so workers owned by nested widgets are counted as well.
    int out = 0;
    for (const HttpWorker* transport : page->findChildren<HttpWorker*>())
        out += transport->pendingCount();
    return out;
}

QStringList toastTexts()
{
    QStringList texts;
    for (const InfoPopupWidget* toast : InfoPopupWidget::openToasts())
        texts.append(toast->text());
    return texts;
}

void holdToasts()
{
    InfoPopupWidget::setCloseInterval(600000);
}

void releaseToasts()
{
    // Deletes the toasts through a list taken beforehand, then gives toasts opened later a
    // five-second life.
    const QList<InfoPopupWidget*> toasts = InfoPopupWidget::openToasts();
    qDeleteAll(toasts);
    InfoPopupWidget::setCloseInterval(5000);
}

bool toastsDismissed()
{
    // deleteLater only takes effect once the event loop runs, so qWaitFor spins it until the list
    // is empty; it returns false if its default five-second wait ends first.
    for (InfoPopupWidget* toast : InfoPopupWidget::openToasts())
        toast->deleteLater();
    return QTest::qWaitFor([] { return InfoPopupWidget::openToasts().isEmpty(); });
}

QTreeWidgetItem* treeItem(QObject* page, const QString& id)
{
    auto* tree = child<QTreeWidget>(page, "twSiteEntityMapping");
    // Walks every item depth first and returns the first whose OrganisationID column holds the id,
    // collapsed branches included.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(EntityTree::OrganisationID) == id)
            return *it;
    }
    return nullptr;
}

QList<int> redRows(QTableView* view)
{
    QList<int> red;
    // Each row's column 0 is painted alone into a white 40x20 image, and the pixel at (2,2) is
    // sampled, so a tint must cover that corner. A pixel counts as red when red > 240 and green
    // and blue < 200: (255,180,180) counts, white (255,255,255) does not.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        view->itemDelegate()->paint(&painter, option, view->model()->index(row, 0));
        // The painter is ended before the pixel is read, so that all painting has reached the
        // image.
        painter.end();
        const QColor painted = image.pixelColor(2, 2);
        if (painted.red() > 240 && painted.green() < 200 && painted.blue() < 200)
            red.append(row);
    }
    return red;
}

void scrollThrough(QWidget* page)
{
    auto* area = page->findChild<QScrollArea*>();
    QScrollBar* bar = area->verticalScrollBar();
    // Each step moves half a viewport, at least 1 so a zero-height viewport still advances; with a
    // 300 px viewport the values are 0, 150, 300 and so on. The maximum is read again after every
    // step because panels built on the way can lengthen the page, and a value past it is clamped
    // by the scroll bar.
    for (int value = 0;; value += qMax(1, area->viewport()->height() / 2)) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        if (value >= bar->maximum())
            break;
    }
    // Returns to the top so later checks start from the page's first panel.
    bar->setValue(0);
}

std::unique_ptr<QStandardItemModel> listModel(const QList<std::pair<QString, QString>>& rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const auto& [id, name] : rows)
        model->appendRow({new QStandardItem(id), new QStandardItem(name)});
    return model;
}

QModelIndexList rowsOf(const QStandardItemModel& model, QList<int> rows)
{
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(model.index(row, 0));
    return indexes;
}

namespace {

// Lists rows depth first, so a row's children follow it at once, each level adding " >" to the
// path. Children of collapsed rows are listed as well; "expanded" is marked only for tree views.
void describeModel(QStringList& lines, const QString& path, const QAbstractItemModel* model,
                   const QModelIndex& parent, const QAbstractItemView* view)
{
    const auto* tree = qobject_cast<const QTreeView*>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(parent); ++column)
            cells << model->index(row, column, parent).data().toString();
        const QModelIndex index = model->index(row, 0, parent);
        const bool expanded = tree && tree->isExpanded(index);
        lines << path + QStringLiteral(" row ") + cells.join(QLatin1Char('|')) +
                     (expanded ? QStringLiteral(" expanded") : QString());
        describeModel(lines, path + QStringLiteral(" >"), model, index, view);
    }
}

void describeView(QStringList& lines, const QString& path, const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model) {
        lines << path + QStringLiteral(" no model");
        return;
    }
    const QHeaderView* header = nullptr;
    // Only tables and trees yield a header; for other views no column is marked hidden.
    if (const auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (const auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column) {
        QString title = model->headerData(column, Qt::Horizontal).toString();
        if (header && header->isSectionHidden(column))
            title += QStringLiteral(" (hidden)");
        titles << title;
    }
    lines << path + QStringLiteral(" columns ") + titles.join(QLatin1Char('|'));
    lines << path + QStringLiteral(" scrolled %1,%2")
                        .arg(view->verticalScrollBar()->value())
                        .arg(view->horizontalScrollBar()->value());
    describeModel(lines, path, model, view->rootIndex(), view);
}

} // namespace

QStringList formShows(const QWidget* form)
{
    // Ordered by path: a stacked widget raises the page it turns to, which changes the order of the
    // children but nothing on the screen.
    QMap<QString, QStringList> widgets;
    // Skips unnamed widgets and Qt's internal "qt_" children, which would make the lines depend on
    // the style.
    for (const QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString path = widget->objectName();
        // The path joins the names of named ancestors below the form, skipping unnamed ones: an
        // edit "city" inside an unnamed frame inside group "address" gives "address/city".
        for (const QWidget* up = widget->parentWidget(); up && up != form; up = up->parentWidget()) {
            if (!up->objectName().isEmpty())
                path = up->objectName() + QLatin1Char('/') + path;
        }
        // A widget counts as enabled only when it is enabled relative to the form and also
        // overall, so a disabled ancestor above the form also shows as disabled.
        QStringList facts{QString::fromLatin1(widget->metaObject()->className()),
                          widget->isVisibleTo(form) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          widget->isEnabledTo(form) && widget->isEnabled() ? QStringLiteral("enabled")
                                                                           : QStringLiteral("disabled")};
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            facts << edit->text() << QString::number(edit->maxLength());
        } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            facts << box->currentText() << QString::number(box->currentIndex());
            for (int item = 0; item < box->count(); ++item)
                facts << box->itemText(item);
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
            facts << spin->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            facts << button->text()
                  << (button->isChecked() ? QStringLiteral("checked") : QStringLiteral("-"));
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            facts << label->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            facts << group->title();
        } else if (const auto* stack = qobject_cast<const QStackedWidget*>(widget)) {
            facts << QString::number(stack->currentIndex());
        }
        facts << widget->toolTip();
        // Widgets that share a path share one entry, their lines kept in the order findChildren
        // found them.
        QStringList& lines = widgets[path];
        lines << path + QStringLiteral(": ") + facts.join(QStringLiteral(", "));
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            describeView(lines, path, view);
    }
    QStringList lines;
    // QMap iterates in key order, which gives the path order.
    for (const QStringList& widget : std::as_const(widgets))
        lines << widget;
    return lines;
}
