/*
 * Tests VisibleRowFitter on a QTableView whose rows after the first take three lines of text. One
 * test checks that rows brought into view by a resize get their fitted height. The other two check
 * that the fitter goes with its view and that it ignores events once the view is gone.
 */
#include "TestFonts.h"
#include "common/VisibleRowFitter.h"

#include <QApplication>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// A view of rows whose text takes three lines, but for the first one.
std::unique_ptr<QTableView> threeLineRows(int rows)
{
    auto view = std::make_unique<QTableView>();
    // Row 0 holds one line, so it is fitted to a different height than the three-line rows.
    auto* model = new QStandardItemModel(rows, 1, view.get());
    model->setItem(0, 0, new QStandardItem(QStringLiteral("one line")));
    for (int row = 1; row < rows; ++row)
        model->setItem(row, 0, new QStandardItem(QStringLiteral("first\nsecond\nthird")));
    view->setModel(model);
    view->setWordWrap(true);
    return view;
}

} // namespace

class TestVisibleRowFitter : public QObject
{
    Q_OBJECT
private slots:
    void fitsRowsThatAResizeBringsIntoView();
    void viewDestroyedWhileShown();
    void eventsAfterTheViewIsGone();
};

void TestVisibleRowFitter::fitsRowsThatAResizeBringsIntoView()
{
    std::unique_ptr<QTableView> view = threeLineRows(40);
    new VisibleRowFitter(view.get());
    view->resize(300, 120);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Fitting is taken as done once row 1 is taller than two text lines. The last row is out of
    // view and must still be shorter.
    QTRY_VERIFY(view->rowHeight(1) > view->fontMetrics().height() * 2);
    const int fitted = view->rowHeight(1);
    const int last = view->model()->rowCount() - 1;
    QVERIFY(view->rowHeight(last) < fitted);

    // Makes the view tall enough for every row at the fitted height plus two more, so the last row
    // comes into view and must reach that height.
    view->resize(300, 120 + fitted * (last + 2));
    QTRY_COMPARE(view->rowHeight(last), fitted);
}

void TestVisibleRowFitter::viewDestroyedWhileShown()
{
    std::unique_ptr<QTableView> view = threeLineRows(5);
    QPointer<VisibleRowFitter> fitter = new VisibleRowFitter(view.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // The view is the fitter's parent, so deleting the view is expected to delete the fitter,
    // which the QPointer shows as null.
    view.reset();
    QVERIFY(fitter.isNull());
}

void TestVisibleRowFitter::eventsAfterTheViewIsGone()
{
    // A fitter that outlives its view (here taken out of it) must not ask the dead view for its
    // viewport when an event comes by.
    std::unique_ptr<QTableView> view = threeLineRows(5);
    auto fitter = std::make_unique<VisibleRowFitter>(view.get());
    fitter->setParent(nullptr);
    QObject elsewhere;
    // Events of an unrelated object keep reaching the fitter after its view is deleted.
    elsewhere.installEventFilter(fitter.get());
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    view.reset();

    QResizeEvent resize(QSize(10, 10), QSize(5, 5));
    QCoreApplication::sendEvent(&elsewhere, &resize);
    QEvent other(QEvent::User);
    QCoreApplication::sendEvent(&elsewhere, &other);
    // The test passes if these events are delivered without a crash.
    QCoreApplication::processEvents();
}

KUMBRA_TEST_MAIN_WITH_FONTS(TestVisibleRowFitter, "dejavu")
#include "tst_visiblerowfitter.moc"
