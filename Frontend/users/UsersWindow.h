#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Users page: every user with the sites they belong to, filtered by site.
class UsersWindow : public DisplayForm
{
    Q_OBJECT
public:
    UsersWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

private:
    bool isAdmin = false;
};
