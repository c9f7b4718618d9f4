/*
 * Builds a container of panels and separators off-screen, owned by a unique_ptr until show hands
 * it to the scroll area. After that, addPanel and show do nothing.
 */
#include "common/DeleteWindow.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

ReviewPanels::ReviewPanels(QScrollArea* area)
    : area(area)
    , container(std::make_unique<QWidget>())
    , layout(new QVBoxLayout(container.get()))
{
    // Resizable, so the container follows the area's width and the panels stretch across it.
    if (area)
        area->setWidgetResizable(true);
}

ReviewPanels::~ReviewPanels() = default;

void ReviewPanels::addPanel(QWidget* panel)
{
    if (!container || !panel)
        return;
    layout->addWidget(panel);
    layout->addWidget(separator());
}

void ReviewPanels::show()
{
    if (!area || !container)
        return;
    area->setWidget(container.release());
}

QFrame* ReviewPanels::separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("background-color: #828282;"));
    return line;
}
