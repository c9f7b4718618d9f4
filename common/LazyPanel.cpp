#include "common/LazyPanel.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

LazyPanel::LazyPanel(int formHeight, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setMinimumHeight(formHeight);
}

LazyPanel::~LazyPanel() = default;

void LazyPanel::materialize()
{
    if (built)
        return;
    built = true;
    layout()->addWidget(buildForm());
    runKeptSteps();
}

LazyPanelLoader::LazyPanelLoader(QScrollArea* scrollArea, QObject* parent)
    : QObject(parent)
    , area(scrollArea)
{
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyPanelLoader::materializeVisible);
    area->viewport()->installEventFilter(this);
}

void LazyPanelLoader::materializeVisible()
{
    QWidget* container = area ? area->widget() : nullptr;
    if (!container || panels.isEmpty())
        return;
    if (container->layout())
        container->layout()->activate();
    // Half a view above and below as well, so that a short scroll finds its forms built.
    const QWidget* viewport = area->viewport();
    const int margin = viewport->height() / 2;
    const QRect shown(QPoint(0, -container->y() - margin),
                      QSize(viewport->width(), viewport->height() + 2 * margin));
    for (const QPointer<LazyPanel>& panel : std::as_const(panels)) {
        if (!panel || panel->isMaterialized() || !container->isAncestorOf(panel))
            continue;
        const QRect place(panel->mapTo(container, QPoint(0, 0)), panel->size());
        if (place.intersects(shown))
            panel->materialize();
    }
}

bool LazyPanelLoader::eventFilter(QObject* watched, QEvent* event)
{
    if (area && watched == area->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        materializeVisible();
    return QObject::eventFilter(watched, event);
}
