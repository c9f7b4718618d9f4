/*
 * Polls every 10 ms for a modal widget; on the first one found it stops and frees its timer, then
 * hands that widget to check.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void whenModal(std::function<void(QWidget*)> check)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            check(modal);
        }
    });
    timer->start();
}
