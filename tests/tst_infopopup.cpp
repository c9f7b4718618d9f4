/*
 * Checks the toast popup InfoPopupWidget. Building one with a message is enough to open it as a
 * frameless, always-on-top tool window, list it in the static openToasts, size it to its label
 * text plus a 50-pixel margin, and start the single-shot timer that closes and deletes it. Open
 * toasts stack upwards from the bottom-right of the primary screen's available area, oldest
 * lowest. Closing or deleting a toast moves the newer ones down a place. The list and the close
 * interval are static and shared by every test, so cleanup resets both after each test function.
 */
#include "TestFonts.h"
#include "common/InfoPopupWidget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

QRect availableArea()
{
    // Every expected position is computed from this rectangle, which leaves out the parts of the
    // screen taken by panels and docks.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Where the toast at place n of the stack belongs.
QPoint expectedPlace(const QWidget* toast, int n)
{
    // The right edge sits 10 pixels in from the area's right, the lowest toast's bottom 30 pixels
    // above the area's bottom, and each place up adds height + 10; e.g. area 0,0 1920x1040, toast
    // 200x60, n = 1 gives x = 1920 - 200 - 10 = 1710 and y = 1040 - 60 - 30 - 70 = 880.
    const QRect area = availableArea();
    return {area.left() + area.width() - toast->width() - 10,
            area.top() + area.height() - toast->height() - 30 - n * (toast->height() + 10)};
}

} // namespace

class TestInfoPopup : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void showsTheMessage();
    void sizeFollowsTheText_data();
    void sizeFollowsTheText();
    void closesItselfAfterFiveSeconds();
    void closesAfterTheSetInterval();
    void toastsStackUpwardsAndCloseUp();
    void deletingTheParentRemovesTheToast();
    void serverTextIsNotRichText();
};

// Runs after every test function, and needs to: parentless toasts are freed by no one else, and a
// shortened interval would otherwise carry into the next test.
void TestInfoPopup::cleanup()
{
    // The list is copied before deleting; each deletion takes that toast off the shared list, as
    // the emptiness check below confirms.
    const QList<InfoPopupWidget*> toasts = InfoPopupWidget::openToasts();
    qDeleteAll(toasts);
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
    InfoPopupWidget::setCloseInterval(5000);
}

void TestInfoPopup::showsTheMessage()
{
    // No show() call: construction alone makes the toast visible and registers it.
    auto* toast = new InfoPopupWidget(nullptr, QStringLiteral("Site updated successfully"));
    QCOMPARE(InfoPopupWidget::openToasts(), QList<InfoPopupWidget*>{toast});
    QCOMPARE(toast->text(), QStringLiteral("Site updated successfully"));
    QVERIFY(toast->isVisible());
    QVERIFY(toast->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(toast->windowFlags().testFlag(Qt::Tool));
    QVERIFY(toast->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(toast->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(toast->styleSheet(), QStringLiteral("background-color: #000000; border: 2px solid #006db8;"));

    auto* label = toast->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QCOMPARE(label->styleSheet(), QStringLiteral("color: white; font-size: 12px;"));
    // With no active window the toast stands on the primary screen, lowest place of the stack.
    QVERIFY(!QApplication::activeWindow());
    QCOMPARE(toast->pos(), expectedPlace(toast, 0));
}

void TestInfoPopup::sizeFollowsTheText_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << QStringLiteral("Done");
    QTest::newRow("sentence") << QStringLiteral("Successfully exported table as .CSV.");
    // Wider than any screen: neither wrapped nor clamped.
    QTest::newRow("wider than the screen") << QString(2000, QLatin1Char('W'));
}

void TestInfoPopup::sizeFollowsTheText()
{
    QFETCH(QString, message);
    // The expected size is the label font's text advance plus 50 by the line height plus 50; e.g.
    // a text 30 pixels wide at a 15-pixel line height gives an 80x65 toast.
    auto* toast = new InfoPopupWidget(nullptr, message);
    const QFontMetrics metrics(toast->findChild<QLabel*>()->font());
    QCOMPARE(toast->size(), QSize(metrics.horizontalAdvance(message) + 50, metrics.height() + 50));
    // Equal minimum and maximum mean a fixed size that no layout can stretch or shrink.
    QCOMPARE(toast->minimumSize(), toast->maximumSize());
    // Only the 2000-character row passes this length test.
    if (message.size() > 1000)
        QVERIFY(toast->width() > availableArea().width());
}

void TestInfoPopup::closesItselfAfterFiveSeconds()
{
    // The default is checked first, relying on cleanup to have restored it after any earlier test.
    QCOMPARE(InfoPopupWidget::closeInterval(), 5000);
    auto* toast = new InfoPopupWidget(nullptr, QStringLiteral("five"));
    // The timer is a child of the toast, so it goes when the toast is deleted.
    auto* timer = toast->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 5000);

    // Drive the timer instead of waiting for it.
    QPointer<InfoPopupWidget> watched(toast);
    // Emitting timeout directly closes the toast at once. Deletion on close is deferred, hence the
    // QTRY wait for the pointer to clear.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QTRY_VERIFY(watched.isNull());
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
}

void TestInfoPopup::closesAfterTheSetInterval()
{
    // 20 ms is short enough for the real timer to fire within the QTRY timeout.
    InfoPopupWidget::setCloseInterval(20);
    QPointer<InfoPopupWidget> toast(new InfoPopupWidget(nullptr, QStringLiteral("quick")));
    QCOMPARE(toast->findChild<QTimer*>()->interval(), 20);
    QTRY_VERIFY(toast.isNull());
    QVERIFY(InfoPopupWidget::openToasts().isEmpty());
}

void TestInfoPopup::toastsStackUpwardsAndCloseUp()
{
    auto* first = new InfoPopupWidget(nullptr, QStringLiteral("first"));
    auto* second = new InfoPopupWidget(nullptr, QStringLiteral("second"));
    auto* third = new InfoPopupWidget(nullptr, QStringLiteral("third"));
    // The list keeps creation order, oldest first, which is also the stack order from the bottom.
    QCOMPARE(InfoPopupWidget::openToasts(), (QList<InfoPopupWidget*>{first, second, third}));

    QCOMPARE(first->pos(), expectedPlace(first, 0));
    QCOMPARE(second->pos(), expectedPlace(second, 1));
    QCOMPARE(third->pos(), expectedPlace(third, 2));
    // Same height: 10 pixels between them, the oldest lowest, its bottom 30 pixels above the bottom.
    QCOMPARE(first->height(), second->height());
    // QRect::bottom is top + height - 1, so the extra - 1 turns the difference into the gap in
    // pixels.
    QCOMPARE(first->geometry().top() - second->geometry().bottom() - 1, 10);
    QCOMPARE(second->geometry().top() - third->geometry().bottom() - 1, 10);
    // With y from expectedPlace, the toast's bottom is area top + height - 31 and the area's
    // bottom is top + height - 1, leaving exactly 30.
    QCOMPARE(availableArea().bottom() - first->geometry().bottom(), 30);

    // The oldest closes: the other two move down one place.
    QPointer<InfoPopupWidget> watched(first);
    first->close();
    // close() with WA_DeleteOnClose deletes the toast later, so the test waits for the guarded
    // pointer to clear.
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(InfoPopupWidget::openToasts(), (QList<InfoPopupWidget*>{second, third}));
    QCOMPARE(second->pos(), expectedPlace(second, 0));
    QCOMPARE(third->pos(), expectedPlace(third, 1));
}

// A toast with a parent still stands as its own window in the stack, so deleting the parent must
// drop it from the list and close the gap.
void TestInfoPopup::deletingTheParentRemovesTheToast()
{
    auto* lower = new InfoPopupWidget(nullptr, QStringLiteral("kept"));
    auto* window = new QWidget;
    QPointer<InfoPopupWidget> owned(new InfoPopupWidget(window, QStringLiteral("owned")));
    auto* upper = new InfoPopupWidget(nullptr, QStringLiteral("upper"));
    // The Tool flag makes it a window even though it has a parent.
    QVERIFY(owned->isWindow());
    // The owned toast holds place 1, so the upper one starts at place 2.
    QCOMPARE(upper->pos(), expectedPlace(upper, 2));

    delete window;
    // Deleting the parent deletes the child at once, so no QTRY wait is needed.
    QVERIFY(owned.isNull());
    QCOMPARE(InfoPopupWidget::openToasts(), (QList<InfoPopupWidget*>{lower, upper}));
    QCOMPARE(upper->pos(), expectedPlace(upper, 1));
}

void TestInfoPopup::serverTextIsNotRichText()
{
    // The markup and the ampersand must show as literal characters, not as bold or italic.
    const QString message = QStringLiteral("<b>Site</b> & <i>co</i> saved");
    auto* toast = new InfoPopupWidget(nullptr, message);
    auto* label = toast->findChild<QLabel*>();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(toast->text(), message);
}

KUMBRA_TEST_MAIN_WITH_FONTS(TestInfoPopup, "dejavu")
#include "tst_infopopup.moc"
