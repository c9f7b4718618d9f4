#include "common/DeleteWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A review page as the pages are written: the shared form set up on the page widget.
class ReviewPage : public QWidget
{
public:
    ReviewPage()
        : ui(std::make_unique<Ui::DeleteWindow>())
    {
        ui->setupUi(this);
    }
    std::unique_ptr<Ui::DeleteWindow> ui;
};

QWidget* panel(int n)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(new QLabel(QStringLiteral("Record %1").arg(n)));
    widget->setMinimumHeight(120);
    return widget;
}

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
};

void TestDeleteWindow::formAsDesigned()
{
    ReviewPage page;
    QCOMPARE(page.objectName(), QStringLiteral("DeleteWindow"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(page.size(), QSize(400, 300));
    QCOMPARE(page.ui->gridLayout->count(), 1);
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    page.ui->gridLayout->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 1}));
    QCOMPARE(page.ui->gridLayout->itemAt(0)->widget(), page.ui->scrlDelete);
    QCOMPARE(page.ui->scrlDelete->parentWidget(), &page);
    QVERIFY(page.ui->scrlDelete->widgetResizable());
    QCOMPARE(page.ui->scrlDelete->widget(), page.ui->vrtDelete);
    QCOMPARE(page.ui->vrtDelete->layout(), page.ui->verticalLayout);
    QCOMPARE(page.ui->verticalLayout->count(), 0);
}

void TestDeleteWindow::keepsAnObjectNameAlreadyGiven()
{
    QWidget page;
    page.setObjectName(QStringLiteral("DeleteUsersWindow"));
    Ui::DeleteWindow form;
    form.setupUi(&page);
    QCOMPARE(page.objectName(), QStringLiteral("DeleteUsersWindow"));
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
    page.ui->scrlDelete->setWidgetResizable(false);
    QPointer<QWidget> formWidget(page.ui->vrtDelete);

    ReviewPanels panels(page.ui->scrlDelete);
    QVERIFY(page.ui->scrlDelete->widgetResizable());
    QList<QWidget*> added;
    for (int n = 0; n < records; ++n) {
        added << panel(n);
        panels.addPanel(added.last());
    }
    // Nothing shows until every panel is built.
    QCOMPARE(page.ui->scrlDelete->widget(), formWidget.data());
    panels.show();

    QVERIFY(formWidget.isNull());
    QWidget* container = page.ui->scrlDelete->widget();
    QVERIFY(container);
    QLayout* layout = container->layout();
    QVERIFY(qobject_cast<QVBoxLayout*>(layout));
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
        ReviewPanels panels(page.ui->scrlDelete);
        for (int n = 0; n < 20; ++n)
            panels.addPanel(panel(n));
        panels.show();
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QScrollArea* area = page.ui->scrlDelete;
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    const int viewportWidth = area->viewport()->width();
    QCOMPARE(area->widget()->width(), viewportWidth);
    page.resize(700, 300);
    QTRY_COMPARE(area->widget()->width(), area->viewport()->width());
    QVERIFY(area->viewport()->width() > viewportWidth);
}

QTEST_MAIN(TestDeleteWindow)
#include "tst_deletewindow.moc"
