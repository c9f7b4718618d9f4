#include "TestFonts.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/ControlBandPanel.h"
#include "Frontend/controlbands/ControlNotificationsEditor.h"
#include "common/PageLayout.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// The band form as the editor and the review page show it: its fields, boxes and tables take the width
// the page gives them, and the linked bands' table, whose first column is hidden, shows the others from
// its left edge on.
namespace {

// Where the shown sections of the header leave a gap before them or between them, or end short of the
// header's length; empty when they lie edge to edge from the left.
QString sectionGaps(const QHeaderView* header)
{
    QStringList gaps;
    int edge = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        if (header->sectionPosition(logical) != edge)
            gaps << QStringLiteral("section %1 at %2, not %3")
                        .arg(logical)
                        .arg(header->sectionPosition(logical))
                        .arg(edge);
        edge = header->sectionPosition(logical) + header->sectionSize(logical);
    }
    if (header->length() != edge)
        gaps << QStringLiteral("length %1, shown sections end at %2").arg(header->length()).arg(edge);
    return gaps.join(QStringLiteral("; "));
}

QList<stCTRL_NOTIF_TRIGGER> linkedBands()
{
    return {{101, QStringLiteral("Reservoir level low"), QStringLiteral("Ridgeview Reservoir"), 5, 0,
             QStringLiteral("Email"), true},
            {108, QStringLiteral("Cold room door open"), QStringLiteral("Harbour Cold Storage"), 2, 30,
             QStringLiteral("SMS"), false}};
}

} // namespace

class TestControlBandLayout : public QObject
{
    Q_OBJECT
private slots:
    // The editor's linked bands, shown with the band it loads: NotificationBandID hidden, Title first.
    void linkedColumnsFromTheEdge()
    {
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* search = new QLineEdit;
        auto* clear = new QToolButton;
        auto* sites = new QComboBox;
        auto* all = new QTableView;
        auto* add = new QPushButton(QStringLiteral("Add"));
        auto* linked = new QTableView;
        auto* remove = new QPushButton(QStringLiteral("Remove"));
        for (QWidget* widget :
             std::initializer_list<QWidget*>{search, clear, sites, all, add, linked, remove})
            layout->addWidget(widget);
        ControlNotificationsEditor editor({search, clear, sites, all, add, linked, remove}, QString(),
                                          nullptr);
        PageLayout::fitPage(&page);
        page.resize(900, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        editor.showLinked(linkedBands());
        QVERIFY(linked->isColumnHidden(0));
        // The page fits the columns once events run: the title's section then starts at the left edge.
        QTRY_COMPARE(linked->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
        QCOMPARE(sectionGaps(linked->horizontalHeader()), QString());
        QCOMPARE(linked->visualRect(linked->model()->index(0, 1)).left(), 0);

        // Another band, shown over the first.
        editor.showLinked(linkedBands().mid(1));
        QTRY_COMPARE(linked->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
        QCOMPARE(sectionGaps(linked->horizontalHeader()), QString());
    }

    // A wider page gives its width to the fields and the tables, the trigger details the whole width.
    void formGrowsWithThePage_data()
    {
        QTest::addColumn<QString>("widget");
        for (const char* name :
             {"edtControlTitle", "cbControlSite", "cbControlPeripheral", "edtRFCommandData",
              "tbControlNotificationsTemplate", "tbControlNotifications", "edtControlNotifSearch"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void formGrowsWithThePage()
    {
        QFETCH(QString, widget);
        ControlBandPanel panel;
        QWidget* form = panel.widget();
        form->resize(form->minimumSizeHint().width(), 900);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* field = form->findChild<QWidget*>(widget);
        QVERIFY(field);
        const int narrow = field->width();

        form->resize(form->width() + 400, 900);
        QTRY_VERIFY2(field->width() >= narrow + 100,
                     qPrintable(QStringLiteral("%1 -> %2").arg(narrow).arg(field->width())));

        auto* triggers = child<QGroupBox>(form, "groupBox");
        auto* command = child<QGroupBox>(form, "gbControlCommandInfo");
        auto* details = child<QGroupBox>(form, "gbControlBandsControlInfo");
        QCOMPARE(triggers->geometry().left(), details->geometry().left());
        QCOMPARE(triggers->geometry().right(), command->geometry().right());
    }
};

KUMBRA_TEST_MAIN_WITH_FONTS(TestControlBandLayout, "dejavu")
#include "tst_controlbandlayout.moc"
