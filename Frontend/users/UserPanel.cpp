#include "Frontend/users/UserPanel.h"

#include "ui_AlterUsersWindow.h"

UserPanel::UserPanel(bool collapseSpacers)
    : ui(std::make_unique<Ui::AlterUsersWindow>())
{
    ui->setupUi(this);
    ui->gbUsersSites->hide();
    // Nothing on a read-only panel would answer the button.
    ui->btnUserResetPassword->hide();
    for (QWidget* field :
         {static_cast<QWidget*>(ui->edtUserFirstName), static_cast<QWidget*>(ui->edtUserLastName),
          static_cast<QWidget*>(ui->cbUserTitle), static_cast<QWidget*>(ui->edtUserContactNumber),
          static_cast<QWidget*>(ui->edtUserEmail)})
        field->setEnabled(false);
    if (collapseSpacers) {
        ui->verticalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        ui->horizontalSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
}

UserPanel::~UserPanel() = default;

void UserPanel::FillUserPanel(const stUSR_OBJECT& user)
{
    ui->edtUserFirstName->setText(user.FirstName);
    ui->edtUserLastName->setText(user.Lastname);
    ui->edtUserEmail->setText(user.Email);
    ui->edtUserContactNumber->setMaxLength(
        std::max(ui->edtUserContactNumber->maxLength(), int(user.ContactNumber.size())));
    ui->edtUserContactNumber->setText(user.ContactNumber);
    const int title = ui->cbUserTitle->findText(user.Title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (title >= 0)
        ui->cbUserTitle->setCurrentIndex(title);
}
