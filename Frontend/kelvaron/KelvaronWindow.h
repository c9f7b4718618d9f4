#pragma once

#include "Frontend/DisplayForm/DisplayForm.h"

// The Kelvaron page: every Kelvaron device, filtered by site.
class KelvaronWindow : public DisplayForm
{
    Q_OBJECT
public:
    KelvaronWindow(QWidget* parent, QString userEmail, QString jwt);
};
