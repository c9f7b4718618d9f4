#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "Frontend/devices/DeleteDevicesWindow.h"
#include "Frontend/notifications/AlterNotificationsWindow.h"
#include "Frontend/services/RevisedServicesWindow.h"
#include "Frontend/users/DeleteUsersWindow.h"
#include "common/LazyPanel.h"
#include "common/ReviewRunner.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Enough records that a page lets go of the forms scrolled far past.
constexpr int Records = 40;

enum class Kind { Users, Devices, Reports, ControlBands, Notifications };

// Where a page's records come from, which of their keys the list hands the page (the id first), and
// which field of a panel shows which key.
struct PageKind {
    QString collection;
    QStringList listKeys;
    const char* field;
    QString shownKey;
};

PageKind kindOf(Kind kind)
{
    switch (kind) {
    case Kind::Users:
        return {"users", {"UserID", "Email"}, "edtUserEmail", "Email"};
    case Kind::Devices:
        return {"devices", {"DeviceID", "SerialNumber"}, "edtDeviceUID", "DeviceID"};
    case Kind::Reports:
        return {"reports", {"ServiceGroupID", "GroupName"}, "edtReportGroupName", "GroupName"};
    case Kind::ControlBands:
        return {"controlBands",
                {"ControlBandID", "ControlTypeID", "ControlBand"},
                "edtControlTitle",
                "ControlBand"};
    case Kind::Notifications:
        return {"notifications", {"NotificationBandID", "Title"}, "edtNotificationTitle", "Title"};
    }
    return {};
}

// The seed's records of the collection repeated up to `count`, each with its own id and shown text.
void seedRecords(StandInServer& server, const PageKind& kind, int count)
{
    const QJsonArray seed = server.data().value(kind.collection).toArray();
    QJsonArray records;
    for (int i = 0; i < count; ++i) {
        QJsonObject record = seed.at(i % seed.size()).toObject();
        const QString idKey = kind.listKeys.first();
        if (record.value(idKey).isDouble())
            record.insert(idKey, 70000 + i);
        else
            record.insert(idKey, QStringLiteral("REVIEW%1").arg(i, 5, 10, QLatin1Char('0')));
        if (kind.shownKey != idKey)
            record.insert(kind.shownKey, QStringLiteral("review%1@dorvik.demo").arg(i));
        records.append(record);
    }
    server.data().insert(kind.collection, records);
}

// The list's rows as the list window hands them over, every row selected; the texts the panels show.
void listRows(StandInServer& server, const PageKind& kind, QStandardItemModel& list, QModelIndexList& rows,
              QStringList& shown)
{
    for (const QJsonValue& entry : server.data().value(kind.collection).toArray()) {
        const QJsonObject record = entry.toObject();
        QList<QStandardItem*> row;
        for (const QString& key : kind.listKeys) {
            const QJsonValue value = record.value(key);
            row.append(
                new QStandardItem(value.isDouble() ? QString::number(value.toInt()) : value.toString()));
        }
        list.appendRow(row);
        rows.append(list.index(list.rowCount() - 1, 0));
        shown.append(record.value(kind.shownKey).toString());
    }
}

ReviewPage* openPage(Kind kind, QWidget* host, const QModelIndexList& rows, QStandardItemModel* list,
                     const QString& token)
{
    const QString email = QStringLiteral("ann@example.invalid");
    switch (kind) {
    case Kind::Users:
        return new DeleteUsersWindow(host, email, rows, list);
    case Kind::Devices:
        return new DeleteDevicesWindow(host, email, rows, list, token);
    case Kind::Reports:
        return new RevisedServicesWindow(host, email, rows, 1, list);
    case Kind::ControlBands:
        return new RevisedControlbandWindow(host, email, rows, 1, list);
    case Kind::Notifications:
        return new AlterNotificationsWindow(host, email, rows, 1, list, token);
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// A review page of many records scrolled from top to bottom and back, as a user reading it would: the
// forms scrolled far past are let go, the page never holds more than about three views of them, and a
// form scrolled back to shows its record again without asking the server.
class TestReviewScroll : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        QVERIFY(standIn->server().loadSeed());
        standIn->server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        host = std::make_unique<QWidget>();
        host->resize(1000, 600);
        host->show();
    }
    void cleanup()
    {
        host.reset();
        dialogs.reset();
    }

    void formsComeBackFilledWithoutARequest_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("users") << Kind::Users;
        QTest::newRow("devices") << Kind::Devices;
        QTest::newRow("reports") << Kind::Reports;
        QTest::newRow("control bands") << Kind::ControlBands;
        QTest::newRow("notifications") << Kind::Notifications;
    }
    void formsComeBackFilledWithoutARequest()
    {
        QFETCH(Kind, kind);
        const PageKind page = kindOf(kind);
        seedRecords(standIn->server(), page, Records);
        QStandardItemModel list;
        QModelIndexList rows;
        QStringList shown;
        listRows(standIn->server(), page, list, rows, shown);

        ReviewPage* review = openPage(kind, host.get(), rows, &list, standIn->token());
        QSignalSpy loaded(review->findChild<ReviewRunner*>(), &ReviewRunner::loaded);
        review->resize(host->size());
        review->show();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 60000);
        QTRY_COMPARE(requestsOut(review), 0);
        const qsizetype requests = standIn->server().requests().size();

        const QList<LazyPanel*> panels = review->findChildren<LazyPanel*>();
        QCOMPARE(panels.size(), Records);
        QScrollArea* area = review->scrollArea();
        int smallest = area->viewport()->height();
        for (const LazyPanel* panel : panels)
            smallest = std::min(smallest, panel->height());
        // Three views of forms, and one cut at each end.
        const int bound = 3 * area->viewport()->height() / std::max(1, smallest) + 2;

        int most = 0;
        // What each panel showed when it was first built; a form built again, or handed on from a panel
        // let go of, shows the same. (A band's once-off box shows the time it was filled at.)
        QHash<int, QStringList> firstShown;
        const auto check = [&] {
            const int built = int(review->findChildren<QLineEdit*>(QLatin1String(page.field)).size());
            most = std::max(most, built);
            for (int index = 0; index < Records; ++index) {
                if (!panels.at(index)->isMaterialized())
                    continue;
                auto* field = panels.at(index)->findChild<QLineEdit*>(QLatin1String(page.field));
                QVERIFY2(field, qPrintable(QString::number(index)));
                QCOMPARE(field->text(), shown.at(index));
                QStringList shows = formShows(panels.at(index));
                shows.removeIf(
                    [](const QString& line) { return line.contains("deOnceOffScheduleTimestamp"); });
                const auto first = firstShown.constFind(index);
                if (first == firstShown.constEnd())
                    firstShown.insert(index, shows);
                else
                    QCOMPARE(shows, *first);
            }
        };
        QScrollBar* bar = area->verticalScrollBar();
        const int step = std::max(1, area->viewport()->height() / 2);
        for (int value = 0; value < bar->maximum() + step; value += step) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            check();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(panels.last()->isMaterialized());
        QVERIFY(!panels.first()->isMaterialized());
        for (int value = bar->maximum(); value > -step; value -= step) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            check();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(panels.first()->isMaterialized());
        QVERIFY(!panels.last()->isMaterialized());
        QVERIFY2(most <= bound,
                 qPrintable(QStringLiteral("%1 forms at once, %2 allowed").arg(most).arg(bound)));
        QCOMPARE(standIn->server().requests().size(), requests);
        QCOMPARE(dialogs->count(), 0);
    }

    // The page is closed while it is scrolled and its details are still coming in.
    void pageClosedMidScroll()
    {
        const PageKind page = kindOf(Kind::Users);
        seedRecords(standIn->server(), page, Records);
        QStandardItemModel list;
        QModelIndexList rows;
        QStringList shown;
        listRows(standIn->server(), page, list, rows, shown);
        QPointer<ReviewPage> review = openPage(Kind::Users, host.get(), rows, &list, QString());
        review->resize(host->size());
        review->show();
        const QPointer<LazyPanel> first = review->findChild<LazyPanel*>();
        QTRY_VERIFY(first->isFilled());
        QVERIFY(review->findChild<ReviewRunner*>()->isLoading());
        QScrollBar* bar = review->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        QCoreApplication::processEvents();
        bar->setValue(bar->maximum());
        delete review;
        QVERIFY(first.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(dialogs->count(), 0);
    }

private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QWidget> host;
};

QTEST_MAIN(TestReviewScroll)
#include "tst_reviewscroll.moc"
