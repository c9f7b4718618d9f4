/*
 * Starts the program: prepares the application and its wait cursor, applies the program's look,
 * then shows the login window maximized until the event loop ends.
 */
#include "Frontend/login/UserLogin.h"
#include "common/AppCursor.h"
#include "common/Dialogs.h"
#include "common/ProgramLook.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installWaitCursor();
    app.setWindowIcon(QIcon(QStringLiteral(":/Images/favicon.ico")));

    // A look that fails to load only warns; the login window still opens.
    if (!ProgramLook::apply())
        Dialogs::warning(QStringLiteral("Failed to load CSS file!"), QStringLiteral("Warning"));

    UserLogin login;
    login.showMaximized();
    return app.exec();
}
