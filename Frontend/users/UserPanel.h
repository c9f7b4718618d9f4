#pragma once

#include "api/objects/users/stUSR_OBJECT.h"
#include "common/FreshFields.h"
#include "common/LazyPanel.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AlterUsersWindow;
}

// One read-only user of the delete and bulk pages: the user form's details without its sites box.
class UserPanel : public QWidget
{
    Q_OBJECT
public:
    // collapseSpacers: the panel takes only the room of its fields.
    explicit UserPanel(bool collapseSpacers);
    ~UserPanel() override;

    void FillUserPanel(const stUSR_OBJECT& user);
    Ui::AlterUsersWindow& form() { return *ui; }
    // Puts the form back to what the constructor built, so that it may show another user.
    void clear();

private:
    std::unique_ptr<Ui::AlterUsersWindow> ui;
    FreshFields fresh;
    int freshContactLength = 0;
    int freshTitles = 0;
    int freshTitle = -1;
};

// A user's panel on the delete and bulk pages: the form is built when it comes into view.
class LazyUserPanel : public LazyFormPanel<UserPanel>
{
    Q_OBJECT
public:
    explicit LazyUserPanel(bool collapseSpacers, QWidget* parent = nullptr);

    void FillUserPanel(const stUSR_OBJECT& user)
    {
        fill([user](UserPanel& panel) { panel.FillUserPanel(user); });
    }
};
