#include "TestFonts.h"
#include "TextFit.h"

#include "common/PageLayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// The shared sizing rules of the pages, each on a small fixture: button columns beside a page, an
// editable box's list, and a list's widest column.

namespace {

// A column of buttons beside a page that takes the rest of the width, as a list window lays them out.
struct Columns {
    QWidget window;
    QWidget* column = new QWidget;
    QWidget* page = new QWidget;
    QPushButton* padded = new QPushButton(QStringLiteral("           New           "));
    QPushButton* plain = new QPushButton(QStringLiteral("View Details"));
    QPushButton* hidden = new QPushButton(QStringLiteral("Enable/Disable"));

    Columns()
    {
        auto* buttons = new QVBoxLayout(column);
        for (QPushButton* button : {padded, plain, hidden})
            buttons->addWidget(button);
        hidden->hide();
        page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(&window);
        row->addWidget(column);
        row->addWidget(page, 1);
        for (QPushButton* button : {padded, plain, hidden})
            PageLayout::letPaddingGo(button);
        PageLayout::keepNarrow(column);
        PageLayout::hideWhenEmpty(column);
        window.resize(900, 300);
        window.show();
    }
};

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString fonts = TestFonts::verify();
        QVERIFY2(fonts.isEmpty(), qPrintable(fonts));
    }

    // The padding of a caption gives the page its room: the column is as narrow as its widest caption
    // without padding, every caption stays whole and every button is as wide as the others.
    void buttonColumnsGiveUpTheirPadding()
    {
        Columns fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        QTRY_COMPARE(fixture.padded->width(), fixture.plain->width());
        QVERIFY2(fixture.padded->width() < fixture.padded->sizeHint().width(),
                 qPrintable(QString::number(fixture.padded->width())));
        QTRY_COMPARE(fixture.plain->width(), fixture.plain->sizeHint().width());
        QCOMPARE(TextFit::buttonShortfall(fixture.padded), 0);
        QCOMPARE(TextFit::buttonShortfall(fixture.plain), 0);

        // A wider caption shown later widens the column to it.
        fixture.hidden->show();
        QTRY_COMPARE(fixture.plain->width(), fixture.hidden->sizeHint().width());
        QCOMPARE(TextFit::buttonShortfall(fixture.hidden), 0);

        // A caption changed to a longer one is measured again.
        fixture.padded->setText(QStringLiteral("      Enable and disable all      "));
        QTRY_COMPARE(TextFit::buttonShortfall(fixture.padded), 0);
        QTRY_COMPARE(fixture.plain->width(), fixture.padded->width());
    }

    // A column whose buttons are all hidden takes no room, and comes back with its first button.
    void emptyColumnsTakeNoRoom()
    {
        Columns fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
        for (QPushButton* button : {fixture.padded, fixture.plain})
            button->hide();
        QTRY_VERIFY(fixture.column->isHidden());
        QTRY_COMPARE(fixture.page->width(), fixture.window.contentsRect().width() -
                                                fixture.window.layout()->contentsMargins().left() -
                                                fixture.window.layout()->contentsMargins().right());
        fixture.plain->show();
        QTRY_VERIFY(fixture.column->isVisible());
    }

    // An editable box narrower than its rows opens a list wide enough for the widest of them.
    void editableListsOpenWide()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* box = new QComboBox;
        box->setEditable(true);
        box->addItems({QStringLiteral("Ridgeview Reservoir"), QStringLiteral("Stellenbosch Winery Estate"),
                       QStringLiteral("Harbour Cold Storage")});
        box->setFixedWidth(90);
        layout->addWidget(box);
        PageLayout::fitFields(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(TextFit::popupShortfall(box), 0);
        QVERIFY(box->view()->viewport()->width() >
                box->view()->fontMetrics().horizontalAdvance(QStringLiteral("Stellenbosch Winery Estate")));
    }

    // The column with the widest text wraps, so that it stays in view beside the others, for as long as
    // it keeps room for a few words; a view too narrow for that scrolls.
    void widestColumnWrapsToStayInView_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("inView");
        QTest::newRow("room to spare") << 1400 << true;
        QTest::newRow("wraps") << 560 << true;
        QTest::newRow("too narrow") << 480 << false;
    }
    void widestColumnWrapsToStayInView()
    {
        QFETCH(int, width);
        QFETCH(bool, inView);
        QTableView view;
        QStandardItemModel model(3, 5);
        model.setHorizontalHeaderLabels({QStringLiteral("Email"), QStringLiteral("Title"),
                                         QStringLiteral("Firstname"), QStringLiteral("Phone"),
                                         QStringLiteral("Sites")});
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0,
                          new QStandardItem(QStringLiteral("sibusiso.mthembu@dorvikutilities.co.za")));
            model.setItem(row, 1, new QStandardItem(QStringLiteral("Ms")));
            model.setItem(row, 2, new QStandardItem(QStringLiteral("Lindiwe")));
            model.setItem(row, 3, new QStandardItem(QStringLiteral("0824410000")));
            model.setItem(row, 4,
                          new QStandardItem(QStringLiteral(
                              "Ridgeview Reservoir, Kloof Pump Station, Eastgate Substation, Harbour "
                              "Cold Storage, Meridian Towers, Parkside Mall")));
        }
        view.setModel(&model);
        view.setWordWrap(true);
        view.resize(width, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        PageLayout::fitColumns(&view);
        QHeaderView* header = view.horizontalHeader();
        const int right = header->sectionPosition(4) + header->sectionSize(4);
        QCOMPARE(right <= view.viewport()->width(), inView);
        QCOMPARE(TextFit::sectionShortfall(header, 4), 0);
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestPageLayout, "dejavu")
#include "tst_pagelayout.moc"
