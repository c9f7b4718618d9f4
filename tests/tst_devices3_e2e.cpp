#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/BulkSiteDevicesWindow.h"
#include "Frontend/devices/DeleteDevicesWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/devices/SwapDeviceWindow.h"
#include "common/ReviewRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// The Devices page against the stand-in's seed: delete with follow-ups, swap and bulk move, each seen
// in the reloaded list.

namespace {

using Kind = ScriptedDialogs::Kind;

// The swap test first checks that its two devices sit on different sites, since an exchange
// between equal sites would show no change.
const QString Deleted = QStringLiteral("00A4C1388299");
const QString SwapOld = QStringLiteral("00A4C13861A2");
const QString SwapNew = QStringLiteral("00A4C13882BF");

} // namespace

class TestDevices3EndToEnd : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<DevicesWindow> window;

    QStackedWidget* stack() { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QTableView* table() { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QPushButton* action() { return button(window.get(), "btnDisplayFormAction"); }

    // Scans column 0 of the model the table currently shows; returns -1 when no row holds the UID,
    // which is how a deletion is proved.
    int rowOf(const QString& uid)
    {
        QAbstractItemModel* shown = table()->model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shown->index(row, 0).data().toString() == uid)
                return row;
        }
        return -1;
    }
    QString siteOf(const QString& uid)
    {
        const int row = rowOf(uid);
        return row < 0 ? QString() : table()->model()->index(row, 3).data().toString();
    }
    // Clears first, then adds each UID's whole row with the Rows flag, so a call with several UIDs
    // leaves them all selected together, as the bulk edit needs.
    void select(const QStringList& uids)
    {
        table()->clearSelection();
        QAbstractItemModel* shown = table()->model();
        for (const QString& uid : uids) {
            const int row = rowOf(uid);
            table()->selectionModel()->select(
                QItemSelection(shown->index(row, 0), shown->index(row, shown->columnCount() - 1)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    bool openWindow()
    {
        window = std::make_unique<DevicesWindow>(nullptr, QStringLiteral("admin@dorvik.demo"), true,
                                                 standIn->token());
        window->resize(1223, 692);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        // Refresh only once the window is exposed, then wait for all 63 seeded rows; a timeout
        // returns false, so init fails instead of a test running on a half-loaded list.
        window->refresh();
        return QTest::qWaitFor([&] { return table()->model() && table()->model()->rowCount() == 63; });
    }

private slots:
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // Toasts are held before the window opens, so toastTexts() later returns exactly the ones
        // each test caused.
        holdToasts();
        QVERIFY(openWindow());
    }
    void cleanup()
    {
        // Waits until any override cursor pushed during the test has been restored, so a busy
        // cursor cannot carry over into the next test.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseToasts();
        dialogs.reset();
        standIn.reset();
    }

    void deleteWithTwoFollowUps()
    {
        select({Deleted});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        auto* page = qobject_cast<DeleteDevicesWindow*>(stack()->currentWidget());
        QVERIFY(page);
        QCOMPARE(action()->text(), QStringLiteral("Delete"));
        // The serial number field is filled only after the review runner finishes loading the
        // device, so wait for that before reading it.
        QTRY_VERIFY(!page->reviewRunner()->isLoading());
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceSerialNumber"))->text(),
                 QStringLiteral("SN-240353"));
        // Answers are consumed in order: the reason text, then yes to each of the two follow-up
        // questions; the toasts show notifications and the data plot removed before the device.
        dialogs->answer(QStringLiteral("Retired"));
        dialogs->answer(true);
        dialogs->answer(true);
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(stack()->currentIndex(), 0);
        QTRY_COMPARE(table()->model()->rowCount(), 62);
        QCOMPARE(rowOf(Deleted), -1);
        QCOMPARE(dialogs->count(Kind::Question), 2);
        QCOMPARE(dialogs->count(Kind::Critical), 0);
        QCOMPARE(toastTexts(),
                 (QStringList{"Notification(s) deleted successfully.", "Data Plot deleted successfully.",
                              "Device(s) deleted successfully."}));
    }

    void swapExchangesTheSites()
    {
        const QString oldSite = siteOf(SwapOld);
        const QString newSite = siteOf(SwapNew);
        QVERIFY(oldSite != newSite);
        select({SwapOld});
        QTest::mouseClick(button(window.get(), "btnDisplayFormSwap"), Qt::LeftButton);
        auto* page = qobject_cast<SwapDeviceWindow*>(stack()->currentWidget());
        QVERIFY(page);
        QCOMPARE(action()->text(), QStringLiteral("Swap"));
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        QTRY_COMPARE(box->count(), 63);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUID"))->text(), SwapOld);
        const int row = box->findText(QStringLiteral("SN-240367"));
        box->setCurrentIndex(row);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
        // signal is emitted by hand to make the page fill in the replacement UID.
        emit box->activated(row);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        dialogs->answer(QStringLiteral("Faulty"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(stack()->currentIndex(), 0);
        QTRY_COMPARE(siteOf(SwapOld), newSite);
        QCOMPARE(siteOf(SwapNew), oldSite);
        QCOMPARE(toastTexts(),
                 QStringList{"Successfully swapped, device 00A4C13861A2 with device 00A4C13882BF"});
    }

    void editSeveralMovesThemToOneSite()
    {
        const QStringList moved{QStringLiteral("00A4C1384039"), QStringLiteral("00A4C138404C"),
                                QStringLiteral("00A4C1385098")};
        select(moved);
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        auto* page = qobject_cast<BulkSiteDevicesWindow*>(stack()->currentWidget());
        QVERIFY(page);
        QCOMPARE(action()->text(), QStringLiteral("Update"));
        QCOMPARE(page->devices(), moved);
        // Only the combo inside the page's own groupBox is wanted, so that group is searched among
        // direct children only.
        auto* sites = page->findChild<QGroupBox*>(QStringLiteral("groupBox"), Qt::FindDirectChildrenOnly)
                          ->findChild<QComboBox*>(QStringLiteral("cbDeviceSites"));
        QTRY_VERIFY(sites->count() > 0);
        sites->setCurrentIndex(sites->findText(QStringLiteral("Parkside Mall")));
        dialogs->answer(QStringLiteral("Moved"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(stack()->currentIndex(), 0);
        // Waiting on the first row covers the list reload; the loop then checks all three without
        // retrying.
        QTRY_COMPARE(siteOf(moved.at(0)), QStringLiteral("Parkside Mall"));
        for (const QString& uid : moved)
            QCOMPARE(siteOf(uid), QStringLiteral("Parkside Mall"));
        QCOMPARE(toastTexts(), QStringList{"Device updated successfully."});
    }
};

QTEST_MAIN(TestDevices3EndToEnd)
#include "tst_devices3_e2e.moc"
