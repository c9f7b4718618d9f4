#pragma once

#include <functional>

class QWidget;

// Runs check on the modal dialog once it is shown; check must close it.
void whenModal(std::function<void(QWidget*)> check);
