#pragma once

#include "api/objects/users/stUSR_OBJECT.h"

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
