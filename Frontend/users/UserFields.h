#pragma once

#include "api/objects/users/stUSR_OBJECT.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

// Selects a user's stored title; a title the list lacks is added and selected, so that the box shows the
// stored title rather than another one.
inline void selectUserTitle(QComboBox* box, const QString& title)
{
    int index = box->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !title.isEmpty()) {
        box->addItem(title);
        index = box->count() - 1;
    }
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Shows a user's details in a form with the user form's field names (the user form, its read-only panel
// and the subscriptions page). A stored value is shown as it is, never cut or replaced by another.
template <typename Form> void showUserFields(Form& ui, const stUSR_OBJECT& user)
{
    ui.edtUserFirstName->setText(user.FirstName);
    ui.edtUserLastName->setText(user.Lastname);
    ui.edtUserEmail->setText(user.Email);
    ui.edtUserContactNumber->setMaxLength(
        std::max(ui.edtUserContactNumber->maxLength(), int(user.ContactNumber.size())));
    ui.edtUserContactNumber->setText(user.ContactNumber);
    selectUserTitle(ui.cbUserTitle, user.Title);
}
