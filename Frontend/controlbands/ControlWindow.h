#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Control page: every control band, filtered by site.
class ControlWindow : public DisplayForm
{
    Q_OBJECT
public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);
};
