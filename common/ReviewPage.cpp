/*
 * Sets the shared DeleteWindow form up on the page and hands out its scroll area, first inner
 * widget and grid layout.
 */
#include "common/ReviewPage.h"

#include "ui_DeleteWindow.h"

namespace {

// Runs inside the initialiser list so that ui is ready before reviewPanels is built from its
// scroll area. The name is set first so that setupUi keeps it.
Ui::DeleteWindow* setUpForm(QWidget* page, Ui::DeleteWindow* form, const QString& objectName)
{
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    form->setupUi(page);
    return form;
}

} // namespace

ReviewPage::ReviewPage(QWidget* parent, const QString& objectName)
    : QWidget(parent)
    , ui(setUpForm(this, new Ui::DeleteWindow, objectName))
    , reviewPanels(ui->scrlDelete)
{
}

ReviewPage::~ReviewPage() = default;

QScrollArea* ReviewPage::scrollArea() const
{
    return ui->scrlDelete;
}

QWidget* ReviewPage::initialContent() const
{
    return ui->vrtDelete;
}

QGridLayout* ReviewPage::formLayout() const
{
    return ui->gridLayout;
}
