#include "Frontend/users/UserPanel.h"

#include "ui_AlterUsersWindow.h"

#include "Frontend/users/UserFields.h"
#include "common/PageLayout.h"

UserPanel::UserPanel(bool collapseSpacers)
    : ui(std::make_unique<Ui::AlterUsersWindow>())
{
    ui->setupUi(this);
    // The site box is the page's own; nothing here touches the panel's.
    dropHiddenParts({ui->gbUsersSites});
    // Nothing on a read-only panel would answer the button.
    ui->btnUserResetPassword->hide();
    for (QWidget* field :
         {static_cast<QWidget*>(ui->edtUserFirstName), static_cast<QWidget*>(ui->edtUserLastName),
          static_cast<QWidget*>(ui->cbUserTitle), static_cast<QWidget*>(ui->edtUserContactNumber),
          static_cast<QWidget*>(ui->edtUserEmail)})
        field->setEnabled(false);
    if (collapseSpacers) {
        // The fields keep together at the top of a panel that a page stretches.
        ui->verticalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Expanding);
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    fresh.keep({ui->edtUserFirstName, ui->edtUserLastName, ui->edtUserEmail, ui->edtUserContactNumber});
    freshContactLength = ui->edtUserContactNumber->maxLength();
    freshTitles = ui->cbUserTitle->count();
    freshTitle = ui->cbUserTitle->currentIndex();
    PageLayout::fitPage(this);
}

void UserPanel::clear()
{
    fresh.restore();
    ui->edtUserContactNumber->setMaxLength(freshContactLength);
    // A title the list lacked was added for the user shown before.
    while (ui->cbUserTitle->count() > freshTitles)
        ui->cbUserTitle->removeItem(ui->cbUserTitle->count() - 1);
    ui->cbUserTitle->setCurrentIndex(freshTitle);
}

UserPanel::~UserPanel() = default;

void UserPanel::FillUserPanel(const stUSR_OBJECT& user)
{
    showUserFields(*ui, user);
}

LazyUserPanel::LazyUserPanel(bool collapseSpacers, QWidget* parent)
    : LazyFormPanel([collapseSpacers] { return std::make_unique<UserPanel>(collapseSpacers); },
                    [collapseSpacers] {
                        static const int heights[2] = {
                            heightOf([] { return std::make_unique<UserPanel>(false); }),
                            heightOf([] { return std::make_unique<UserPanel>(true); })};
                        return heights[collapseSpacers ? 1 : 0];
                    }(),
                    parent)
{
}
