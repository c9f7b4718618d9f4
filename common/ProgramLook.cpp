#include "common/ProgramLook.h"

#include "common/WheelGuard.h"

#include <QApplication>
#include <QFile>
#include <QFont>

namespace ProgramLook {

bool apply()
{
    // Under a style sheet a widget does not inherit its parent's font, so fields and tables that the
    // forms give no font draw in the application's: in the forms' face, at the application's size.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial"));
    QApplication::setFont(font);

    WheelGuard::install();

    QFile styleSheet(QStringLiteral(":/main.qss"));
    if (!styleSheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    qApp->setStyleSheet(QString::fromLatin1(styleSheet.readAll()));
    return true;
}

} // namespace ProgramLook
