#pragma once

#include "api/objects/users/stUSR_OBJECT.h"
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

private:
    std::unique_ptr<Ui::AlterUsersWindow> ui;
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
