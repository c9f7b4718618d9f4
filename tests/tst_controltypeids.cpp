#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "api/objects/controlbands/stCTRL_OBJECT.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>

#include <climits>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// These are all the details endpoints the review page could call, one per known control type. The
// unknown-type test collects requests to every one of them, so a request for the odd band under
// any path would show up.
const QStringList DetailPaths{"/GetIOControlBandDetails", "/GetConfControlBandDetails",
                              "/GetTimeControlBandDetails", "/GetRFControlBandDetails",
                              "/SunSynkControl/GetSunSynkControlBandDetails"};

// Builds a model row in the column order the page reads: id, numeric type, title. appendRow hands
// the items to the model, which then owns them.
QList<QStandardItem*> bandRow(int id, int type, const QString& title)
{
    return {new QStandardItem(QString::number(id)), new QStandardItem(QString::number(type)),
            new QStandardItem(title)};
}

} // namespace

// Control type ids as the server sends them, known or not.
class TestControlTypeIds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }
    void cleanupTestCase() { standIn.reset(); }
    // Each test must leave no override cursor behind, so a busy cursor set while loading and never
    // restored fails here.
    void cleanup() { QCOMPARE(QGuiApplication::overrideCursor(), nullptr); }

    void typeOfAnId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::newRow("IO") << 1 << int(CTRL_TYPE_IO);
        QTest::newRow("Config") << 2 << int(CTRL_TYPE_CONFIG);
        QTest::newRow("Time") << 3 << int(CTRL_TYPE_TIME);
        QTest::newRow("RF") << 4 << int(CTRL_TYPE_RF);
        QTest::newRow("SunSynk/Deye") << 5 << int(CTRL_TYPE_SUNSYNK_DEYE);
        QTest::newRow("0") << 0 << 0;
        // Besides ids 1 through 5, the rows try 0, values just above 5, negatives and both int
        // extremes, so the guard is checked on both sides of the listed ids.
        QTest::newRow("6, one past the last") << 6 << 0;
        QTest::newRow("9") << 9 << 0;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("largest") << INT_MAX << 0;
        QTest::newRow("smallest") << INT_MIN << 0;
    }

    void typeOfAnId()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QCOMPARE(int(controlTypeOf(id)), type);
    }

    // The trigger type, target and schedule type ids take the same guard: an id the enumeration does not
    // list, inside its range of values or not, is 0.
    void otherIds_data()
    {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("value");
        // Each table pairs ids its enumeration lists, which must come back unchanged, with ids it
        // does not list, which must come back as 0. The unlisted ids include small positives, -1
        // and the int extremes.
        const struct {
            const char* conversion;
            QList<int> listed;
            QList<int> unlisted;
        } tables[] = {
            {"trigger type",
             {CTRL_TRIGGER_NONE, CTRL_TRIGGER_NOTIFICATIONS, CTRL_TRIGGER_SCHEDULES},
             {0, 4, 9, -1, INT_MAX, INT_MIN}},
            {"target",
             {CTRL_TARGET_GATEWAY, CTRL_TARGET_GATEWAY_PERIPHERAL, CTRL_TARGET_WSN_DEVICE},
             {0, 3, 5, 8, -1, INT_MAX, INT_MIN}},
            {"schedule type",
             {CTRL_SCHEDULE_ONCE_OFF, CTRL_SCHEDULE_DAILY, CTRL_SCHEDULE_WEEKLY},
             {0, 4, 9, -1, INT_MAX, INT_MIN}},
        };
        for (const auto& table : tables) {
            for (int id : table.listed)
                QTest::addRow("%s %d", table.conversion, id) << table.conversion << id << id;
            for (int id : table.unlisted)
                QTest::addRow("%s %d", table.conversion, id) << table.conversion << id << 0;
        }
    }

    void otherIds()
    {
        QFETCH(QString, conversion);
        QFETCH(int, id);
        QFETCH(int, value);
        // The conversion column picks the function to call. An unrecognised name fails the row
        // instead of letting it pass without a check.
        if (conversion == QLatin1String("trigger type"))
            QCOMPARE(int(triggerTypeOf(id)), value);
        else if (conversion == QLatin1String("target"))
            QCOMPARE(int(controlTargetOf(id)), value);
        else if (conversion == QLatin1String("schedule type"))
            QCOMPARE(int(scheduleTypeOf(id)), value);
        else
            QFAIL(qPrintable(conversion));
    }

    // A row of an unknown type gets an empty panel and the box, asks the server nothing, and the page
    // still finishes loading the others.
    void unknownTypeOnTheReviewPage_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("9") << 9;
        QTest::newRow("-1") << -1;
    }

    void unknownTypeOnTheReviewPage()
    {
        QFETCH(int, type);
        standIn->server().clearRequests();
        ScriptedDialogs dialogs;
        QStandardItemModel model(0, 3);
        // The unknown-type band comes first, so the test shows that a bad row does not stop the
        // page from building the IO band after it.
        model.appendRow(bandRow(99, type, QStringLiteral("Odd band")));
        model.appendRow(bandRow(81, CTRL_TYPE_IO, QStringLiteral("Start backup pump on low level")));
        // The first-column index of each row is passed, one per panel to build.
        RevisedControlbandWindow page(nullptr, QStringLiteral("admin@dorvik.demo"),
                                      {model.index(0, 0), model.index(1, 0)}, 1, &model);
        page.resize(1000, 800);
        page.show();
        // QTRY_VERIFY runs the event loop until the panels are built, or fails the test when its
        // timeout runs out.
        QTRY_VERIFY(page.panelsBuilt());
        scrollThrough(&page);

        QStringList titles;
        for (const QLineEdit* edit : page.findChildren<QLineEdit*>(QStringLiteral("edtControlTitle")))
            titles.append(edit->text());
        // The titles come back in row order: the odd band's panel keeps an empty title, and the IO
        // band's title is filled in.
        QCOMPARE(titles, (QStringList{QString(), QStringLiteral("Start backup pump on low level")}));
        // Exactly one dialog may appear, and it must be a warning with the invalid-type text.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().kind, Kind::Warning);
        QCOMPARE(dialogs.last().text, QStringLiteral("An invalid type was received."));
        QStringList asked;
        // Collects every request sent to any details path as "path id". Only the IO band's 81 may
        // appear, which proves nothing was fetched for band 99.
        for (const QString& path : DetailPaths) {
            for (const RecordedRequest& request : standIn->server().requestsTo(path))
                asked.append(path + QLatin1Char(' ') +
                             request.json().value("ControlBandID").toVariant().toString());
        }
        QCOMPARE(asked, QStringList{"/GetIOControlBandDetails 81"});
    }

private:
    // Created in initTestCase and destroyed in cleanupTestCase, so the server lives across every
    // test in the run.
    std::unique_ptr<StandInFixture> standIn;
};

QTEST_MAIN(TestControlTypeIds)
#include "tst_controltypeids.moc"
