#include "common/LazyPanel.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// A page of a few records keeps every form it built: building them again costs more than they take.
constexpr int AlwaysKept = 20;

} // namespace

LazyPanel::LazyPanel(int formHeight, QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(formHeight);
}

LazyPanel::~LazyPanel() = default;

void LazyPanel::materialize()
{
    if (built)
        return;
    built = true;
    QWidget* form = buildForm();
    shown = form;
    form->setParent(this);
    form->setGeometry(rect());
    runKeptSteps();
    // Shown as a layout shows what it is given: unless it was hidden on purpose.
    if (shown && !(shown->isHidden() && shown->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        shown->show();
    placeForm();
}

bool LazyPanel::release()
{
    return letGo(true);
}

bool LazyPanel::letGo(bool park)
{
    if (!built || isAncestorOf(QApplication::focusWidget()))
        return false;
    setMinimumHeight(std::max(minimumHeight(), height()));
    built = false;
    shown = nullptr;
    dropForm(park);
    return true;
}

bool LazyPanel::event(QEvent* event)
{
    // The form's layout asks again when what the form needs may have changed.
    if (event->type() == QEvent::LayoutRequest)
        placeForm();
    return QWidget::event(event);
}

void LazyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeForm();
}

void LazyPanel::placeForm()
{
    if (!shown || shown->isHidden())
        return;
    QWidgetItem item(shown);
    item.setGeometry(rect());
    const QSize hint = item.sizeHint();
    const QSize least = item.minimumSize();
    if (hint == formHint && least == formMinimum)
        return;
    formHint = hint;
    formMinimum = least;
    updateGeometry();
}

LazyPanelLoader::LazyPanelLoader(QScrollArea* area, QObject* parent)
    : QObject(parent)
    , viewport(area->viewport())
{
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyPanelLoader::materializeVisible);
    // Emitted before the area deletes its children, whose events would otherwise still come here.
    connect(area, &QObject::destroyed, this, &LazyPanelLoader::stop);
    viewport->installEventFilter(this);
}

void LazyPanelLoader::stop()
{
    if (viewport)
        viewport->removeEventFilter(this);
    viewport = nullptr;
    panels.clear();
}

QWidget* LazyPanelLoader::container() const
{
    // The area's inner widget: the panels' ancestor right below the viewport.
    for (const QPointer<LazyPanel>& panel : panels) {
        if (!panel)
            continue;
        for (QWidget* widget = panel; widget; widget = widget->parentWidget()) {
            if (widget->parentWidget() == viewport)
                return widget;
        }
    }
    return nullptr;
}

int LazyPanelLoader::builtCount() const
{
    return int(std::count_if(panels.begin(), panels.end(), [](const QPointer<LazyPanel>& panel) {
        return panel && panel->isMaterialized();
    }));
}

void LazyPanelLoader::materializeVisible()
{
    QWidget* column = viewport ? container() : nullptr;
    if (!column)
        return;
    if (column->layout())
        column->layout()->activate();
    // Forms are built half a view above and below as well, so that a short scroll finds them ready, and
    // kept a whole view around: a form is not released by a scroll that may come straight back.
    const int height = viewport->height();
    const QRect shown(QPoint(0, -column->y() - height / 2), QSize(viewport->width(), 2 * height));
    const QRect kept(QPoint(0, -column->y() - height), QSize(viewport->width(), 3 * height));
    // Forms are let go of first, so that panels sharing a pool of forms reuse them at once.
    QList<QPointer<LazyPanel>> coming;
    QList<QPointer<LazyPanel>> gone;
    // Panels near the view that are not built yet, by their distance from the view.
    QList<std::pair<int, QPointer<LazyPanel>>> ahead;
    const bool releasing = panels.size() > AlwaysKept;
    const QRect view(QPoint(0, -column->y()), QSize(viewport->width(), height));
    for (const QPointer<LazyPanel>& panel : std::as_const(panels)) {
        if (!panel || !column->isAncestorOf(panel))
            continue;
        const QRect place(panel->mapTo(column, QPoint(0, 0)), panel->size());
        if (!panel->isMaterialized() && place.intersects(shown))
            coming.append(panel);
        else if (releasing && panel->isMaterialized() && !place.intersects(kept) && panel->letGo(false))
            gone.append(panel);
        else if (!panel->isMaterialized() && place.intersects(kept))
            ahead.append({std::max(place.top() - view.bottom(), view.top() - place.bottom()), panel});
    }
    for (const QPointer<LazyPanel>& panel : std::as_const(coming)) {
        if (panel)
            panel->materialize();
    }
    // A form let go of in a pass that builds none would leave the page now and come back into it for
    // the next panel to come: under style sheets each move restyles the whole form. The nearest panel
    // about to come takes it instead (it stands within what the page keeps anyway), so that a scroll
    // step moves one form rather than parking one and taking it back at the next step. A pass that
    // builds parks what is left, so that no step moves two forms.
    const bool dropped =
        coming.isEmpty() && std::any_of(gone.begin(), gone.end(), [](const QPointer<LazyPanel>& panel) {
            return panel && panel->hasDroppedForm();
        });
    const auto nearest = std::min_element(ahead.begin(), ahead.end(), [](const auto& one, const auto& other) {
        return one.first < other.first;
    });
    if (dropped && nearest != ahead.end() && nearest->second)
        nearest->second->materialize();
    // What no coming panel took over leaves the page before anything else runs.
    for (const QPointer<LazyPanel>& panel : std::as_const(gone)) {
        if (panel)
            panel->parkDropped();
    }
}

bool LazyPanelLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (viewport && watched == viewport && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        materializeVisible();
    return QObject::eventFilter(watched, event);
}
