#include "common/ProgramLook.h"

#include "common/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPointer>

namespace {

// The line edit inside a combo box or spin box shows the box's value: it draws in the box's font, which
// a style sheet would not pass on to it.
class FieldFonts : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange) {
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                QWidget* box = edit->parentWidget();
                if ((qobject_cast<QComboBox*>(box) || qobject_cast<QAbstractSpinBox*>(box)) &&
                    edit->font() != box->font())
                    edit->setFont(box->font());
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace ProgramLook {

bool apply()
{
    // Under a style sheet a widget does not inherit its parent's font, so fields and tables that the
    // forms give no font draw in the application's: in the forms' face, at the application's size.
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial"));
    QApplication::setFont(font);

    WheelGuard::install();
    static QPointer<FieldFonts> fieldFonts;
    if (!fieldFonts) {
        fieldFonts = new FieldFonts(qApp);
        qApp->installEventFilter(fieldFonts);
    }

    QFile styleSheet(QStringLiteral(":/main.qss"));
    if (!styleSheet.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    qApp->setStyleSheet(QString::fromLatin1(styleSheet.readAll()));
    return true;
}

} // namespace ProgramLook
