#include "common/WheelGuard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QWheelEvent>

namespace {

class Guard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // Qt gives these fields the focus on a wheel turn (Qt::WheelFocus), after which they take it.
            if (WheelGuard::guards(watched)) {
                auto* field = static_cast<QWidget*>(watched);
                if (field->focusPolicy() == Qt::WheelFocus)
                    field->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::Wheel:
            // Left unaccepted, the turn goes on to the field's parents: the page scrolls.
            if (WheelGuard::guards(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace WheelGuard {

void install()
{
    static QPointer<Guard> guard;
    if (guard || !qApp)
        return;
    guard = new Guard(qApp);
    qApp->installEventFilter(guard);
}

bool guards(const QObject* object)
{
    return qobject_cast<const QComboBox*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

} // namespace WheelGuard
