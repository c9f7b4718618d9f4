/*
 * Checks ReviewPage and ReviewPanels. A default ReviewPage has a fixed form: one grid cell holds a
 * resizable scroll area, and that area holds an initial content widget with an empty vertical
 * layout. ReviewPanels, built on that scroll area, collects panel widgets through addPanel and
 * shows nothing until show(). show() then deletes the initial content and installs a container
 * whose vertical layout holds each panel followed by a sunken separator line. The page's own
 * addPanel and showPanels go through the same sequence.
 */
#include "common/DeleteWindow.h"
#include "common/ReviewPage.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Each panel is at least 120 px high, so the 20 panels in manyPanelsScrollAndKeepTheWidth need at
// least 2400 px against the 300 px default page height, which forces a vertical scroll range.
QWidget* panel(int n)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(new QLabel(QStringLiteral("Record %1").arg(n)));
    widget->setMinimumHeight(120);
    return widget;
}

// Every separator must be a horizontal sunken QFrame carrying exactly this style sheet. A failing
// check returns only from this helper, but the test is still recorded as failed.
void checkSeparator(QWidget* widget)
{
    auto* line = qobject_cast<QFrame*>(widget);
    QVERIFY(line);
    QCOMPARE(line->frameShape(), QFrame::HLine);
    QCOMPARE(line->frameShadow(), QFrame::Sunken);
    QCOMPARE(line->styleSheet(), QStringLiteral("background-color: #828282;"));
}

} // namespace

class TestDeleteWindow : public QObject
{
    Q_OBJECT

private slots:
    void formAsDesigned();
    void keepsAnObjectNameAlreadyGiven();
    void panelsFollowedBySeparators_data();
    void panelsFollowedBySeparators();
    void manyPanelsScrollAndKeepTheWidth();
    void thePagesOwnPanels();
};

// A page built with no arguments must show the designed names, title, size and nesting: page, then
// grid, then scroll area, then content, then an empty vertical layout.
void TestDeleteWindow::formAsDesigned()
{
    ReviewPage page;
    QCOMPARE(page.objectName(), QStringLiteral("DeleteWindow"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(page.size(), QSize(400, 300));
    QGridLayout* grid = page.formLayout();
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(page.layout(), grid);
    QCOMPARE(grid->count(), 1);
    // The -1 starting values make the comparison fail visibly if getItemPosition leaves an output
    // unset.
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 1}));
    QScrollArea* area = page.scrollArea();
    QVERIFY(area);
    QCOMPARE(area->objectName(), QStringLiteral("scrlDelete"));
    QCOMPARE(grid->itemAt(0)->widget(), area);
    QCOMPARE(area->parentWidget(), &page);
    QVERIFY(area->widgetResizable());
    QWidget* content = page.initialContent();
    QVERIFY(content);
    QCOMPARE(content->objectName(), QStringLiteral("vrtDelete"));
    QCOMPARE(area->widget(), content);
    QVERIFY(qobject_cast<QVBoxLayout*>(content->layout()));
    QCOMPARE(content->layout()->objectName(), QStringLiteral("verticalLayout"));
    QCOMPARE(content->layout()->count(), 0);
}

void TestDeleteWindow::keepsAnObjectNameAlreadyGiven()
{
    // A name passed to the constructor replaces the default object name, while the title stays the
    // same.
    ReviewPage page(nullptr, QStringLiteral("DeleteUsersWindow"));
    QCOMPARE(page.objectName(), QStringLiteral("DeleteUsersWindow"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
}

void TestDeleteWindow::panelsFollowedBySeparators_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("one record") << 1;
    QTest::newRow("three records") << 3;
}

void TestDeleteWindow::panelsFollowedBySeparators()
{
    QFETCH(int, records);
    ReviewPage page;
    // Resizing is switched off first, so the check after construction proves that ReviewPanels'
    // constructor turns it back on.
    page.scrollArea()->setWidgetResizable(false);
    // QPointer clears itself when the initial content is deleted, which lets the test observe that
    // show() destroyed it.
    QPointer<QWidget> formWidget(page.initialContent());

    ReviewPanels panels(page.scrollArea());
    QVERIFY(page.scrollArea()->widgetResizable());
    QList<QWidget*> added;
    for (int n = 0; n < records; ++n) {
        added << panel(n);
        panels.addPanel(added.last());
    }
    // Nothing shows until every panel is built.
    QCOMPARE(page.scrollArea()->widget(), formWidget.data());
    panels.show();

    QVERIFY(formWidget.isNull());
    QWidget* container = page.scrollArea()->widget();
    QVERIFY(container);
    QLayout* layout = container->layout();
    QVERIFY(qobject_cast<QVBoxLayout*>(layout));
    // Panel n sits at index 2n and its separator at 2n+1. For example, three records give six
    // items, with the last separator at index 5.
    QCOMPARE(layout->count(), 2 * records);
    for (int n = 0; n < records; ++n) {
        QCOMPARE(layout->itemAt(2 * n)->widget(), added.at(n));
        checkSeparator(layout->itemAt(2 * n + 1)->widget());
    }
}

void TestDeleteWindow::manyPanelsScrollAndKeepTheWidth()
{
    ReviewPage page;
    {
        // The inner block destroys ReviewPanels before the page is shown, so the installed panels
        // must outlive it.
        ReviewPanels panels(page.scrollArea());
        for (int n = 0; n < 20; ++n)
            panels.addPanel(panel(n));
        panels.show();
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QScrollArea* area = page.scrollArea();
    // QTRY is used because layout and scroll range settle only after the window is exposed and
    // events run.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    const int viewportWidth = area->viewport()->width();
    QCOMPARE(area->widget()->width(), viewportWidth);
    // Widening the page must widen the viewport, and because the area is resizable the content
    // must follow that width.
    page.resize(700, 300);
    QTRY_COMPARE(area->widget()->width(), area->viewport()->width());
    QVERIFY(area->viewport()->width() > viewportWidth);
}

// Two panels added through the page itself give four layout items, and index 3 is the second
// panel's separator.
void TestDeleteWindow::thePagesOwnPanels()
{
    ReviewPage page;
    QPointer<QWidget> formWidget(page.initialContent());
    QWidget* first = panel(1);
    page.addPanel(first);
    page.addPanel(panel(2));
    QCOMPARE(page.scrollArea()->widget(), formWidget.data());
    page.showPanels();
    QVERIFY(formWidget.isNull());
    QLayout* layout = page.scrollArea()->widget()->layout();
    QCOMPARE(layout->count(), 4);
    QCOMPARE(layout->itemAt(0)->widget(), first);
    checkSeparator(layout->itemAt(3)->widget());
}

QTEST_MAIN(TestDeleteWindow)
#include "tst_deletewindow.moc"
