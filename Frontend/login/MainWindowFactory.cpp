/*
 * Default MainWindowFactory: creates a parentless, unshown MainWindow and connects its Logout and
 * CheckUpdates(bool) signals to the given UserLogin; qOverload selects the bool overload.
 */
#include "Frontend/login/MainWindowFactory.h"

#include "Frontend/MainWindow/MainWindow.h"
#include "Frontend/login/UserLogin.h"

QWidget* createMainWindow(UserLogin* login, const QString& userEmail, const QString& fullName, bool isAdmin,
                          const QString& jwt)
{
    auto* window = new MainWindow(nullptr, userEmail, fullName, isAdmin, jwt);
    QObject::connect(window, &MainWindow::Logout, login, &UserLogin::Logout);
    QObject::connect(window, &MainWindow::CheckUpdates, login, qOverload<bool>(&UserLogin::CheckForUpdates));
    return window;
}
