#include "Frontend/login/UserLogin.h"
#include "common/AppCursor.h"
#include "common/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    installWaitCursor();
    app.setWindowIcon(QIcon(QStringLiteral(":/Images/favicon.ico")));

    QFile styleSheet(QStringLiteral(":/main.qss"));
    if (styleSheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        app.setStyleSheet(QString::fromLatin1(styleSheet.readAll()));
        styleSheet.close();
    } else {
        Dialogs::warning(QStringLiteral("Failed to load CSS file!"), QStringLiteral("Warning"));
    }

    UserLogin login;
    login.showMaximized();
    return app.exec();
}
