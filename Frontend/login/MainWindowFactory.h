#pragma once

#include <QString>

#include <functional>

class QWidget;
class UserLogin;

// Creates the window of a logged-in user, without parent and not yet shown, with its Logout() signal
// connected to UserLogin::Logout and its CheckUpdates(bool) signal to UserLogin::CheckForUpdates(bool).
// The connections are made here because only the creator knows the window's class and its signals.
using MainWindowFactory = std::function<QWidget*(UserLogin* login, const QString& userEmail,
                                                 const QString& fullName, bool isAdmin, const QString& jwt)>;

// The program's factory, used by every login window unless another one is set.
QWidget* createMainWindow(UserLogin* login, const QString& userEmail, const QString& fullName, bool isAdmin,
                          const QString& jwt);
