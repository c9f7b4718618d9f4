/*
 * Shows a message as a frameless, always-on-top box in the bottom-right corner of the screen. A
 * static list records every open toast in creation order, and each toast's place in that list sets
 * how far up it sits. A single-shot timer closes the toast, and closing deletes it. The destructor
 * then removes the toast from the list and moves the remaining toasts, so each one drops into the
 * gap it left.
 */
#include "common/InfoPopupWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

QList<InfoPopupWidget*> InfoPopupWidget::instances;
int InfoPopupWidget::interval = 5000;

InfoPopupWidget::InfoPopupWidget(QWidget* parent, const QString& message)
    : QWidget(parent)
    , closeTimer(new QTimer(this))
{
    // The toast joins the list before updatePosition runs, so indexOf gives its place. The newest
    // toast has the highest index and sits on top.
    instances.append(this);

    messageLabel = new QLabel(message, this);
    // Server messages are shown as they are, never interpreted as rich text.
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setStyleSheet(QStringLiteral("color: white; font-size: 12px;"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel);

    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("background-color: #000000; border: 2px solid #006db8;"));

    fitToText(message);
    updatePosition();

    closeTimer->setSingleShot(true);
    connect(closeTimer, &QTimer::timeout, this, &QWidget::close);
    closeTimer->start(interval);

    setAttribute(Qt::WA_DeleteOnClose);
    show();
}

InfoPopupWidget::~InfoPopupWidget()
{
    instances.removeOne(this);
    for (InfoPopupWidget* toast : std::as_const(instances))
        toast->updatePosition();
}

QString InfoPopupWidget::text() const
{
    return messageLabel->text();
}

void InfoPopupWidget::fitToText(const QString& text)
{
    // The label's style sheet sets its font size, so measure with the font it will paint with.
    messageLabel->ensurePolished();
    const QFontMetrics metrics(messageLabel->font());
    // For example, text 200 px wide with a 16 px line gives a fixed 250 by 66 box.
    setFixedSize(metrics.horizontalAdvance(text) + 50, metrics.height() + 50);
}

void InfoPopupWidget::updatePosition()
{
    QScreen* screen = nullptr;
    if (QWidget* active = QApplication::activeWindow())
        screen = active->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;

    const QRect area = screen->availableGeometry();
    const int place = int(instances.indexOf(this));
    const int x = area.left() + area.width() - width() - 10;
    // For example, the third toast (place 2) that is 66 px tall sits 30 + 2 × 76 = 182 px higher
    // than a toast at place 0.
    const int y = area.top() + area.height() - height() - 30 - place * (height() + 10);
    move(x, y);
}
