/*
 * Drives a DevicesWindow against a StandInFixture server through its widgets. It loads the device
 * list, selects one device and opens the MaintenanceDeviceWindow page in the window's stacked
 * widget, then works the page's buttons while ScriptedDialogs answers confirmations and records
 * each dialog shown. Toast texts are held between init and cleanup so the tests can read them. The
 * same fixture serves both tests, with no reset of its data between them. cleanup tears down in a
 * fixed order: window, deferred deletes, toasts, then dialogs.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/devices/MaintenanceDeviceWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// The Devices page against the stand-in: Maintenance on one device, schedules created, deleted and
// cleared, the device's data cleared and then exported.
class TestMaintenanceEndToEnd : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    // Made anew in init and dropped in cleanup only after the window, so the window never outlives
    // the dialogs it may still raise.
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<DevicesWindow> window;

    // Looked up on each call; its model can be absent until the first list arrives, so callers
    // check model() before using it.
    QTableView* table() { return child<QTableView>(window.get(), "tbDisplayFormAll"); }

    // Searches column 0 of the shown model, which may be sorted or filtered, by exact text; -1
    // means the device is not listed yet, which the wait in the first test relies on.
    int rowOf(const QString& uid)
    {
        QAbstractItemModel* shown = table()->model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            if (shown->index(row, 0).data().toString() == uid)
                return row;
        }
        return -1;
    }

    // Selects from column 0 to the last column with ClearAndSelect, so any earlier selection is
    // replaced by exactly this row, as a single click would.
    void selectRow(int row)
    {
        QAbstractItemModel* shown = table()->model();
        table()->selectionModel()->select(
            QItemSelection(shown->index(row, 0), shown->index(row, shown->columnCount() - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Row count of the page's schedule table; the page's table model must already exist.
    int scheduleRows(QWidget* page)
    {
        return child<QTableView>(page, "tbDeviceMaintenanceSetup")->model()->rowCount();
    }

private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }
    void cleanupTestCase() { standIn.reset(); }
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
    }
    // The window goes first, and deferred deletes are flushed so pages freed with deleteLater are
    // really gone before toasts and dialogs are released.
    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseToasts();
        dialogs.reset();
        // Waits until every override cursor set while busy has been restored.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void maintenanceOfOneDevice()
    {
        window = std::make_unique<DevicesWindow>(nullptr, QStringLiteral("ann@example.invalid"), true,
                                                 standIn->token());
        window->resize(1400, 900);
        window->show();
        window->refresh();
        // The && keeps rowOf from running on a null model while the first list request is still
        // out.
        QTRY_VERIFY(table()->model() && rowOf(QStringLiteral("00A4C138C027")) >= 0);
        selectRow(rowOf(QStringLiteral("00A4C138C027")));
        QPushButton* maintenance = button(window.get(), "btnDisplayFromMaintenace");
        QVERIFY(maintenance->isEnabled());
        QTest::mouseClick(maintenance, Qt::LeftButton);

        auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
        // A QPointer turns null when the page is deleted, which the Cancel check at the end relies
        // on.
        QPointer<MaintenanceDeviceWindow> page = window->findChild<MaintenanceDeviceWindow*>();
        QVERIFY(page);
        QCOMPARE(stack->currentWidget(), page.data());
        QVERIFY(button(window.get(), "btnDisplayFormAction")->isHidden());
        // The page's own lookups must all have answered before its combo boxes are read.
        QTRY_COMPARE(requestsOut(page), 0);
        QCOMPARE(child<QComboBox>(page, "cbDeviceSites")->currentText(),
                 QStringLiteral("Harbour Cold Storage"));
        QCOMPARE(scheduleRows(page), 0);

        // Weekly on Monday and Friday: two schedules.
        auto* frequencies = child<QComboBox>(page, "cbDeviceMaintenanceFrequency");
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so the
        // signal is emitted by hand to run the page's handler.
        frequencies->setCurrentIndex(frequencies->findText("Weekly"));
        emit frequencies->activated(frequencies->currentIndex());
        QTest::mouseClick(child<QCheckBox>(page, "chbDay1"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(page, "chbDay5"), Qt::LeftButton);
        // With two day boxes ticked, one click sends one create per day, hence two toasts and two
        // rows.
        QTest::mouseClick(button(page, "btnCreateDeviceMaintenance"), Qt::LeftButton);
        QTRY_COMPARE(toastTexts().count("Device maintenance schedule created successfully."), 2);
        QTRY_COMPARE(scheduleRows(page), 2);
        QTRY_COMPARE(requestsOut(page), 0);

        // Delete one.
        auto* schedules = child<QTableView>(page, "tbDeviceMaintenanceSetup");
        // The second row's column 6 text is kept so the check after the delete shows which row
        // went.
        const QString kept = schedules->model()->index(1, 6).data().toString();
        // Clicks the first row's cell on the viewport, so the selection comes from the view as a
        // user's would.
        QTest::mouseClick(schedules->viewport(), Qt::LeftButton, {},
                          schedules->visualRect(schedules->model()->index(0, 1)).center());
        QTest::mouseClick(button(page, "btnDeviceMaintenanceDelete"), Qt::LeftButton);
        QTRY_COMPARE(scheduleRows(page), 1);
        QCOMPARE(schedules->model()->index(0, 6).data().toString(), kept);

        // Clear the rest.
        dialogs->answer(true);
        QTest::mouseClick(button(page, "btnClearDeviceMaintenance"), Qt::LeftButton);
        QTRY_COMPARE(scheduleRows(page), 0);
        QTRY_VERIFY(toastTexts().contains("Device maintenance cleared successfully."));

        // Clear the data: an export up to yesterday finds nothing any more (the device goes on posting).
        dialogs->answer(true);
        QTest::mouseClick(button(page, "btnDeviceClearData"), Qt::LeftButton);
        QTRY_VERIFY(toastTexts().contains("Device data cleared successfully."));
        auto* parameters = child<QComboBox>(page, "cbDeviceParameters");
        parameters->setCurrentIndex(parameters->findText("Temperature"));
        // Only up to yesterday is sure to be empty, since the device keeps posting after the
        // clear.
        child<QDateEdit>(page, "dtDeviceLocalExportEndDate")->setDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(button(page, "btnDeviceMiantenanceLocalExport"), Qt::LeftButton);
        // Three dialogs: the two confirmations answered above, then the error from the export.
        QTRY_COMPARE(dialogs->count(), 3);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().text, QStringLiteral("No data received"));
        // With no data, no save-file dialog may open.
        QCOMPARE(dialogs->count(ScriptedDialogs::Kind::SaveFile), 0);

        // Cancel closes the page and reloads the list.
        const qsizetype lists = (*standIn)->requestsTo("/GetDevices").size();
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        QTRY_VERIFY(!page);
        QCOMPARE(stack->currentIndex(), 0);
        QTRY_COMPARE((*standIn)->requestsTo("/GetDevices").size(), lists + 1);
    }

    // Maintenance opens only for exactly one row.
    void maintenanceNeedsOneRow()
    {
        window = std::make_unique<DevicesWindow>(nullptr, QStringLiteral("ann@example.invalid"), true,
                                                 standIn->token());
        window->show();
        window->refresh();
        QTRY_VERIFY(table()->model() && table()->model()->rowCount() > 2);
        selectRow(0);
        // Select adds row 1 to row 0, so two rows are selected.
        table()->selectionModel()->select(table()->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!button(window.get(), "btnDisplayFromMaintenace")->isEnabled());
        // Calling the slot directly passes the disabled button by, so the slot itself must refuse
        // a selection of more than one row.
        window->maintainItem();
        QVERIFY(!window->findChild<MaintenanceDeviceWindow*>());
    }
};

QTEST_MAIN(TestMaintenanceEndToEnd)
#include "tst_maintenance_e2e.moc"
