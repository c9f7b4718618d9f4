#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

// The toast: a frameless box at the bottom right of the screen, stacked upwards over the toasts
// already open, that deletes itself after closeInterval() ms. Create it with new and keep no pointer.
class InfoPopupWidget : public QWidget
{
    Q_OBJECT
public:
    InfoPopupWidget(QWidget* parent, const QString& message);
    ~InfoPopupWidget() override;

    void updatePosition();
    void fitToText(const QString& text);

    QString text() const;

    // The open toasts, oldest first.
    static const QList<InfoPopupWidget*>& openToasts() { return instances; }

    // How long a new toast stays open; 5000 ms unless changed (tests shorten it).
    static int closeInterval() { return interval; }
    static void setCloseInterval(int ms) { interval = ms; }

private:
    QLabel* messageLabel = nullptr;
    QTimer* closeTimer = nullptr;

    static QList<InfoPopupWidget*> instances;
    static int interval;
};
