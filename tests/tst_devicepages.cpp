/*
 * Widget-level tests for the device delete, swap and bulk-move pages. Each test builds a page on a
 * fresh StandInFixture and ScriptedDialogs, queues replies per request path with scriptNextReply
 * and queues dialog answers in the order the page will ask. It then triggers the page's action and
 * asserts on the recorded requests (paths, counts and exact JSON bodies), the dialogs shown, the
 * toasts and the ActionComplete signal. The queued replies and answers are consumed in order, so
 * each test's setup lines must match the page's sequence of requests and questions.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/BulkSiteDevicesWindow.h"
#include "Frontend/devices/DeleteDevicesWindow.h"
#include "Frontend/devices/SwapDeviceWindow.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "common/ReviewRunner.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

// The device delete, swap and bulk move pages, driven through their widgets against the stand-in with
// its seed and scripted replies.

namespace {

using Kind = ScriptedDialogs::Kind;

// Request paths that scripted replies are queued on and that request counts are taken from.
const QString DeletePath = QStringLiteral("/DeleteDevice");
const QString DetailPath = QStringLiteral("/GetDeviceDetail");
const QString BandPath = QStringLiteral("/DeleteNotification");
const QString PlotPath = QStringLiteral("/DeleteDataPlot");
const QString AttachmentPath = QStringLiteral("/DeleteAttachment");
const QString ReportPath = QStringLiteral("/DeleteReport");
const QString SwapPath = QStringLiteral("/SwapDevicesController/SwapDevices");
const QString DevicesPath = QStringLiteral("/GetDevices");
const QString BulkPath = QStringLiteral("/BulkDevice");

// Seeded devices (UID, serial number).
const QString Gateway = QStringLiteral("00A4C1384039");
const QString GatewaySerial = QStringLiteral("SN-240129");
const QString Pump = QStringLiteral("00A4C138404C");
const QString PumpSerial = QStringLiteral("SN-240136");
const QString Logger = QStringLiteral("00A4C138405F");
const QString LoggerSerial = QStringLiteral("SN-240143");
// Two devices of one type and software version, in different sites, watched by nothing.
const QString SwapOld = QStringLiteral("00A4C13861A2");
const QString SwapNew = QStringLiteral("00A4C13882BF");
const QString SwapNewSerial = QStringLiteral("SN-240367");

// A detail reply naming the device, for replies the tests hold back.
QByteArray detailReply(const QString& id, const QString& serial)
{
    // The multi-argument QString::arg fills %1 with the device ID and %2 with the serial number in
    // a single pass, so a serial containing "%1" would not be substituted again.
    return QStringLiteral(
               R"({"Status":true,"Message":"Success","Info":{"DeviceDetails":{"DeviceID":"%1","SerialNumber":"%2",)"
               R"("Name":"Held back","Description":"Kelvaron","ConfigNumber":"CFG-701",)"
               R"("PostingTimeInMinutes":15,"Parameters":[]}}})")
        .arg(id, serial)
        .toUtf8();
}

// Tall enough for every panel of these tests to be in view, so that each builds its form.
void showTall(QWidget& page)
{
    page.resize(1000, 2400);
    page.show();
}

// Reads one top-level field of a recorded JSON body as text. Strings come back as they are and
// numbers as decimal text, so an ID of 88 compares as "88". A missing or non-numeric field comes
// back as "0" because QJsonValue::toInt defaults to 0.
QString bodyText(const RecordedRequest& request, const char* key)
{
    const QJsonValue value = request.json().value(QLatin1String(key));
    return value.isString() ? value.toString() : QString::number(value.toInt());
}

// Collects the edits' texts in the order findChildren returns them, which the tests compare
// against the order of the devices the page was opened with.
QStringList texts(const QList<QLineEdit*>& edits)
{
    QStringList shown;
    for (const QLineEdit* edit : edits)
        shown.append(edit->text());
    return shown;
}

} // namespace

// All state is rebuilt per test in init, so scripted replies, dialog answers and recorded requests
// never carry over between tests.
class TestDevicePages : public QObject
{
    Q_OBJECT
private:
    // Owns the fixture whose server answers the pages' requests and records them. It is reset
    // after the dialogs in cleanup.
    std::unique_ptr<StandInFixture> standIn;
    // Holds the queued answers for the page's dialogs and the record of every dialog shown.
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Counts every request recorded so far on one path, including those answered by scripted
    // replies.
    int sentTo(const QString& path) const { return int((*standIn)->requestsTo(path).size()); }

    // Opens a delete page for the given rows of the list, shows it tall so that every panel
    // builds, and waits for its runner to stop loading. It returns nullptr if loading does not
    // finish within qWaitFor's default time-out, so callers must QVERIFY the result before use.
    std::unique_ptr<DeleteDevicesWindow> deletePage(QStandardItemModel& list, QList<int> rows)
    {
        auto page = std::make_unique<DeleteDevicesWindow>(nullptr, QStringLiteral("ann@example.invalid"),
                                                          rowsOf(list, rows), &list);
        // Panels build their forms when they come into view.
        showTall(*page);
        // Waiting here means all detail requests have been answered or have failed before a test
        // queues replies for the delete path.
        if (!QTest::qWaitFor([&] { return !page->reviewRunner()->isLoading(); }))
            return nullptr;
        return page;
    }

    // Opens a swap page for oldID and waits until the new-device box has entries and, when oldID
    // is not empty, the old device's UID field has been filled. With an empty oldID only the box
    // is waited on, since no old-device detail is requested.
    std::unique_ptr<SwapDeviceWindow> swapPage(const QString& oldID)
    {
        auto page = std::make_unique<SwapDeviceWindow>(nullptr, QStringLiteral("ann@example.invalid"), oldID,
                                                       standIn->token());
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        const bool ready = QTest::qWaitFor([&] {
            return box->count() > 0 &&
                   (oldID.isEmpty() ||
                    !page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUID"))->text().isEmpty());
        });
        // On a time-out the page is dropped and nullptr returned, so the caller's QVERIFY fails
        // rather than the test continuing with a half-loaded page.
        return ready ? std::move(page) : nullptr;
    }

    // Chooses a serial number in the new-device box as the user does (the row is activated).
    static void choose(SwapDeviceWindow& page, const QString& serial)
    {
        auto* box = page.findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        // findText is an exact match, so a serial that is not in the box fails the QVERIFY below.
        // That QVERIFY returns only from this helper, and the caller goes on.
        const int row = box->findText(serial);
        QVERIFY(row >= 0);
        box->setCurrentIndex(row);
        // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt emits only
        // for user interaction. The explicit emit reproduces the user's choice that the page
        // reacts to.
        emit box->activated(row);
    }

private slots:
    void init()
    {
        // A new fixture per test restores the seed data, so devices deleted by one test are
        // present again in the next.
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // Holds toasts so that toastTexts() can be read by the test. They are released in cleanup
        // before the fixture goes away.
        holdToasts();
    }
    void cleanup()
    {
        // On failure, every dialog shown and every request recorded is written to the log to show
        // how far the page got.
        if (QTest::currentTestFailed()) {
            for (const auto& dialog : dialogs->shown())
                qWarning() << "dialog" << int(dialog.kind) << dialog.text;
            for (const RecordedRequest& request : (*standIn)->requests())
                qWarning() << "request" << request.path << request.body;
        }
        releaseToasts();
        // The dialogs are reset before the fixture. Any override cursor left by a page, for
        // example one still waiting on a request, fails the test below.
        dialogs.reset();
        standIn.reset();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // ---- delete ----

    void deletePanelsShowTheRecords()
    {
        // Two list rows, opened together. The panels follow the order of the rows passed to
        // deletePage.
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        const auto serials = page->findChildren<QLineEdit*>(QStringLiteral("edtDeviceSerialNumber"));
        QCOMPARE(texts(serials), (QStringList{GatewaySerial, PumpSerial}));
        QCOMPARE(texts(page->findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID"))),
                 (QStringList{Gateway, Pump}));
        // The serial number is shown but cannot be edited on a delete panel.
        QVERIFY(!serials.first()->isEnabled());
        // No parameter box on a panel.
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("gbDeviceParamerters")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("gbDeviceParametersDetails")));
        // The site box on a panel is filled from the device's details, so a non-empty current text
        // shows that the detail reply reached the panel.
        QVERIFY(!page->findChild<QComboBox*>(QStringLiteral("cbDeviceSites"))->currentText().isEmpty());
        QCOMPARE(dialogs->count(), 0);
    }

    // The first device's delete is answered with code 4 while the second's is still out: the band
    // delete and the repeated delete carry the first device's UID and reason; completion comes once.
    void followUpKeepsItsDevice()
    {
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteDevicesWindow::ActionComplete);
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(4, 116, "Generator fuel")});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0), 300});
        (*standIn)->scriptNextReply(BandPath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        // Two reason prompts come first, one per device in list order, then one Yes for the band
        // question.
        dialogs->answer(QStringLiteral("First"));
        dialogs->answer(QStringLiteral("Second"));
        dialogs->answer(true);
        page->ConfirmAction();
        // QTRY_COMPARE waits until exactly one ActionComplete, after both devices are done.
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(sentTo(DeletePath), 3);
        QCOMPARE(sentTo(BandPath), 1);

        const auto deletes = (*standIn)->requestsTo(DeletePath);
        // Which device's delete went out first is not fixed. The reason is chosen from the UID in
        // the first body: the Gateway was asked first and answered "First", and the Pump answered
        // "Second".
        const QString asked = bodyText(deletes.at(0), "DeviceID");
        const QString askedReason = asked == Gateway ? QStringLiteral("First") : QStringLiteral("Second");
        QCOMPARE(bodyText(deletes.at(0), "Reason"), askedReason);
        QVERIFY(bodyText(deletes.at(1), "DeviceID") != asked);
        // The repeated delete after the band delete must be byte-identical to the first device's
        // original delete, not built from the second device's state.
        QCOMPARE(deletes.at(2).body, deletes.at(0).body);
        // The body is compared in QJsonDocument's indented form, where keys appear in sorted order
        // and each line is indented four spaces.
        QCOMPARE(deletes.at(0).body, QStringLiteral("{\n    \"DeviceID\": \"%1\",\n    \"Reason\": \"%2\",\n"
                                                    "    \"UserEmail\": \"ann@example.invalid\"\n}\n")
                                         .arg(asked, askedReason)
                                         .toUtf8());
        // The band delete carries the band ID from the code-4 reply and the reason given for the
        // device whose delete returned that code.
        QCOMPARE((*standIn)->requestsTo(BandPath).constFirst().body,
                 QStringLiteral("{\n    \"NotificationBandID\": 116,\n    \"Reason\": \"%1\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n")
                     .arg(askedReason)
                     .toUtf8());

        QCOMPARE(dialogs->shown().at(0).text,
                 QStringLiteral("Are you sure you want to delete SN-240129?\r\nReason:"));
        QCOMPARE(dialogs->shown().at(1).text,
                 QStringLiteral("Are you sure you want to delete SN-240136?\r\nReason:"));
        // Only the follow-up asks a Yes/No question; the reasons are text inputs.
        QCOMPARE(dialogs->count(Kind::Question), 1);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Generator fuel\n\rDo you also want to delete this notification?"));
        QTRY_VERIFY(toastTexts().contains(QStringLiteral("Notification(s) deleted successfully.")));
        // One success toast per device deleted, two in all.
        QCOMPARE(toastTexts().count(QStringLiteral("Device(s) deleted successfully.")), 2);
        // Lets pending queued events run so that a late second ActionComplete would be counted
        // before the check below.
        QTest::qWait(0);
        QCOMPARE(complete.count(), 1);
    }

    // Each item code asks its own question and deletes its own item with the device's reason.
    void followUpItems_data()
    {
        // One row per follow-up code, giving the path and ID key of its item delete and the texts
        // shown for its question, success and failure.
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("plot") << 5 << PlotPath << "DataPlotID"
                              << "Trend\n\rDo you also want to delete this plot?"
                              << "Data Plot deleted successfully."
                              << "Delete stopped. Message while deleting data plot:\n\r";
        QTest::newRow("attachment") << 6 << AttachmentPath << "ServiceID"
                                    << "Trend\n\rDo you also want to delete this attachement?"
                                    << "Service deleted successfully."
                                    << "Delete stopped. Message while deleting attachment:\n\r";
        QTest::newRow("report") << 7 << ReportPath << "ServiceGroupID"
                                << "Trend\n\rDo you also want to delete this report?"
                                << "Report(s) deleted successfully."
                                << "Delete stopped. Message while deleting report:\n\r";
        QTest::newRow("band") << 4 << BandPath << "NotificationBandID"
                              << "Trend\n\rDo you also want to delete this notification?"
                              << "Notification(s) deleted successfully."
                              << "Delete stopped. Message while deleting notification:\n\r";
    }
    void followUpItems()
    {
        QFETCH(int, value);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        auto list = listModel({{Gateway, GatewaySerial}});
        auto page = deletePage(*list, {0});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteDevicesWindow::ActionComplete);

        // A failed follow-up stops the device; Action asks again and the second follow-up succeeds.
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(value, 88, "Trend")});
        (*standIn)->scriptNextReply(path, {200, resultRecordReply(1)});
        dialogs->answer(QStringLiteral("Old"));
        dialogs->answer(true);
        page->ConfirmAction();
        // A failed item delete shows one critical box whose text starts with the row's prefix.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QVERIFY(dialogs->last().text.startsWith(prefix));
        // shown() index 0 is the reason prompt and 1 is the follow-up question.
        QTEST(dialogs->shown().at(1).text, "question");
        // The device's runner entry is marked Failed, and the device delete is not repeated after
        // the failed item delete.
        QCOMPARE(page->reviewRunner()->state(0), ReviewRunner::State::Failed);
        const RecordedRequest item = (*standIn)->requestsTo(path).constFirst();
        // qPrintable is safe here because bodyText uses the pointer only within this call.
        QCOMPARE(bodyText(item, qPrintable(key)), QStringLiteral("88"));
        QCOMPARE(bodyText(item, "Reason"), QStringLiteral("Old"));
        QCOMPARE(sentTo(DeletePath), 1);

        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(value, 88, "Trend")});
        (*standIn)->scriptNextReply(path, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        // An empty reason is sent as "No reason provided" on both the item delete and the repeated
        // device delete, as checked below.
        dialogs->answer(QString());
        dialogs->answer(true);
        page->ConfirmAction();
        QTRY_COMPARE(complete.count(), 1);
        QTEST(toastTexts().value(0), "success");
        // Three deletes in all: one from the first round plus the code reply and the repeat from
        // the second.
        QCOMPARE(sentTo(DeletePath), 3);
        QCOMPARE(bodyText((*standIn)->requestsTo(DeletePath).at(2), "Reason"),
                 QStringLiteral("No reason provided"));
        QCOMPARE(bodyText((*standIn)->requestsTo(path).at(1), "Reason"),
                 QStringLiteral("No reason provided"));
    }

    // Cancel on one device, No on a follow-up of the other: Action again asks only about both of them,
    // never about a device already deleted.
    void cancelThenActionAsksOnlyTheRest()
    {
        // Three devices. Only the first reason prompt gets an answer; the two null answers leave
        // the other two devices unasked for deletion.
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}, {Logger, LoggerSerial}});
        auto page = deletePage(*list, {0, 1, 2});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteDevicesWindow::ActionComplete);
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("Gone"));
        dialogs->answer(QVariant());
        dialogs->answer(QVariant());
        page->ConfirmAction();
        // One toast for the Gateway, and no ActionComplete because two devices remain.
        QTRY_COMPARE(toastTexts().size(), 1);
        QCOMPARE(sentTo(DeletePath), 1);
        QCOMPARE(bodyText((*standIn)->requestsTo(DeletePath).constFirst(), "DeviceID"), Gateway);
        QCOMPARE(complete.count(), 0);

        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(3)});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("A"));
        dialogs->answer(QStringLiteral("B"));
        page->ConfirmAction();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("The device does not exist."));
        QTRY_COMPARE(toastTexts().size(), 2);
        // Indices 0 to 2 belong to the first round's prompts, so 3 and 4 are this round's prompts,
        // for the Pump and the Logger in list order.
        QCOMPARE(dialogs->shown().at(3).text,
                 QStringLiteral("Are you sure you want to delete SN-240136?\r\nReason:"));
        QCOMPARE(dialogs->shown().at(4).text,
                 QStringLiteral("Are you sure you want to delete SN-240143?\r\nReason:"));
        QCOMPARE(complete.count(), 0);

        // The stand-in's own handler runs under a scripted reply too: the device is gone by now.
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("C"));
        page->ConfirmAction();
        QTRY_COMPARE(complete.count(), 1);
        // Six reason prompts in all, 3 + 2 + 1, so no device already deleted was asked about
        // again.
        QCOMPARE(dialogs->count(Kind::TextInput), 6);
        // Four deletes in all, 1 + 2 + 1.
        QCOMPARE(sentTo(DeletePath), 4);
    }

    // Two details that fail in transport (a time-out and a 500): both panels stay empty, one "Status: "
    // box, and the third panel is still filled.
    void failedDetailsEndTheirWaits()
    {
        (*standIn)->scriptNextReply(DetailPath, {200, QByteArray(), 0, true});
        (*standIn)->scriptNextReply(DetailPath, {500, QByteArray("oops")});
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}, {Logger, LoggerSerial}});
        auto page = std::make_unique<DeleteDevicesWindow>(nullptr, QStringLiteral("ann@example.invalid"),
                                                          rowsOf(*list, {0, 1, 2}), list.get());
        showTall(*page);
        // Only the first, held detail is out at this point, so the panels fetch their details one
        // at a time.
        QTRY_COMPARE(sentTo(DetailPath), 1);
        // The unanswered request times out.
        auto* waiting = page->findChild<GetDeviceDetailWorker*>();
        QVERIFY(waiting);
        emit waiting->WorkerError(QStringLiteral("The request has timed out."));
        QTRY_VERIFY(!page->reviewRunner()->isLoading());
        // Exactly one critical box for both transport failures, carrying the time-out's text.
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Status: The request has timed out."));
        // Only the third panel is filled; the two failed panels keep empty UIDs.
        QCOMPARE(texts(page->findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID"))),
                 (QStringList{QString(), QString(), Logger}));

        // A device whose details failed is still named by the list's serial number and deleted.
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        // One reason for the first device, then two null answers leave the other devices unasked.
        dialogs->answer(QStringLiteral("x"));
        dialogs->answer(QVariant());
        dialogs->answer(QVariant());
        page->ConfirmAction();
        QTRY_COMPARE(sentTo(DeletePath), 1);
        // Index 0 is the time-out's critical box. The prompt after it names the Gateway by the
        // serial from the list rows, since its details never arrived.
        QCOMPARE(dialogs->shown().at(1).text,
                 QStringLiteral("Are you sure you want to delete SN-240129?\r\nReason:"));
    }

    // A detail refused by the server shows its message in a warning box; the panel stays empty.
    void refusedDetailWarns()
    {
        (*standIn)->scriptNextReply(DetailPath,
                                    {200, QByteArray(R"({"Status":false,"Message":"No such device"})")});
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}});
        auto page = deletePage(*list, {0, 1});
        QVERIFY(page);
        // The refusal is the only dialog, so the second device's detail was still requested and
        // filled its panel.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Warning);
        QCOMPARE(dialogs->last().text, QStringLiteral("No such device"));
        QCOMPARE(texts(page->findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID"))),
                 (QStringList{QString(), Pump}));
    }

    // Panels out of view keep their records until they are scrolled to; then they show them.
    void panelsBuildWhenScrolledTo()
    {
        // Six devices with empty serials, enough that a 300-pixel window cannot show every panel
        // at once.
        QList<std::pair<QString, QString>> devices;
        for (const QString& id : {Gateway, Pump, Logger, SwapOld, SwapNew, QStringLiteral("00A4C1384072")})
            devices.append({id, QString()});
        auto list = listModel(devices);
        DeleteDevicesWindow page(nullptr, QStringLiteral("ann@example.invalid"),
                                 rowsOf(*list, {0, 1, 2, 3, 4, 5}), list.get());
        page.resize(1000, 300);
        page.show();
        QTRY_VERIFY(!page.reviewRunner()->isLoading());
        const auto built = [&] { return page.findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID")); };
        // Before scrolling, some panels have not built their forms, so fewer than six UID edits
        // exist.
        QVERIFY(built().size() < 6);
        auto* area = page.findChild<QScrollArea*>(QStringLiteral("scrlDelete"));
        // Scrolling to the end brings the last panel into view. The wait below checks that the
        // last UID edit built shows the sixth device.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTRY_VERIFY(!built().isEmpty() && built().constLast()->text() == QStringLiteral("00A4C1384072"));
        QCOMPARE(dialogs->count(), 0);
    }

    // The list reloads while the page is open: the page keeps the devices it was opened with.
    void listReloadChangesNothing()
    {
        // Only row 1, the Pump, is opened. The list is then cleared and given a different row.
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}});
        auto page = deletePage(*list, {1});
        QVERIFY(page);
        list->clear();
        list->appendRow(
            {new QStandardItem(QStringLiteral("OTHER")), new QStandardItem(QStringLiteral("SN-OTHER"))});
        (*standIn)->scriptNextReply(DeletePath, {200, resultRecordReply(0)});
        dialogs->answer(QStringLiteral("r"));
        page->ConfirmAction();
        QTRY_COMPARE(sentTo(DeletePath), 1);
        QCOMPARE(dialogs->shown().at(0).text,
                 QStringLiteral("Are you sure you want to delete SN-240136?\r\nReason:"));
        // The prompt and the request both use the Pump taken when the page was opened, not the
        // list's current contents.
        QCOMPARE(bodyText((*standIn)->requestsTo(DeletePath).constFirst(), "DeviceID"), Pump);
    }

    // The page goes away while a panel waits (Logout, a page button): nothing hangs, nothing is shown.
    void pageClosedWhileLoading()
    {
        (*standIn)->scriptNextReply(DetailPath, {200, QByteArray(), 0, true});
        (*standIn)->scriptNextReply(DetailPath, {200, QByteArray(), 0, true});
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}});
        // QPointer turns null when the page is destroyed, which lets the wait below see both
        // deletions.
        QPointer<DeleteDevicesWindow> page = new DeleteDevicesWindow(
            nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {0, 1}), list.get());
        QPointer<BulkSiteDevicesWindow> bulk =
            new BulkSiteDevicesWindow(nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {0, 1}),
                                      list.get(), standIn->token());
        QTRY_COMPARE(sentTo(DetailPath), 2);
        page->deleteLater();
        bulk->deleteLater();
        QTRY_VERIFY(!page && !bulk);
        // Extra event processing after the deletions, so that any late handler that shows a dialog
        // or sends a request would do so before the checks.
        QTest::qWait(0);
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(sentTo(DetailPath), 2);
    }

    // The stand-in's own answers: a band, then a data plot, then the delete; the list loses the device.
    void deleteThroughTwoFollowUps()
    {
        // A seeded device that the fixture's own handler answers, with no scripted replies: first
        // a band, then a data plot, then the delete.
        const QString device = QStringLiteral("00A4C1388299");
        auto list = listModel({{device, QStringLiteral("SN-240353")}});
        auto page = deletePage(*list, {0});
        QVERIFY(page);
        QSignalSpy complete(page.get(), &DeleteDevicesWindow::ActionComplete);
        // One reason, then Yes to each of the two follow-up questions.
        dialogs->answer(QStringLiteral("Retired"));
        dialogs->answer(true);
        dialogs->answer(true);
        page->ConfirmAction();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(dialogs->count(Kind::Question), 2);
        QCOMPARE(dialogs->shown().at(1).text,
                 QStringLiteral("Roof tank low\n\rDo you also want to delete this notification?"));
        QCOMPARE(dialogs->shown().at(2).text,
                 QStringLiteral("Meridian roof tank\n\rDo you also want to delete this plot?"));
        // Three deletes: the first returns the band, the repeat returns the plot, and the last
        // deletes the device, all with the first reason.
        QCOMPARE(sentTo(DeletePath), 3);
        for (const RecordedRequest& request : (*standIn)->requestsTo(DeletePath))
            QCOMPARE(bodyText(request, "Reason"), QStringLiteral("Retired"));
        // Checks the fixture's seed data, not the page, so the device is really removed there.
        QVERIFY(deviceGone(device));
    }

    // ---- swap ----

    void swapShowsBothDevicesAndSends()
    {
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        QSignalSpy complete(page.get(), &SwapDeviceWindow::ActionComplete);
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        // No new device is chosen when the page opens; the box starts with no current index.
        QCOMPARE(box->currentIndex(), -1);
        QVERIFY(box->isEnabled());
        QVERIFY(page->findChild<QDateTimeEdit*>(QStringLiteral("dtDeviceSwapTime"))->isEnabled());
        // The new device's UID is shown only, filled from its detail reply.
        QVERIFY(!page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->isEnabled());
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceSerialNumber"))->text(),
                 QStringLiteral("SN-240262"));

        // Before the chosen device's details are in, Swap refuses.
        page->SubmitSwap();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a serial number."));
        choose(*page, SwapNewSerial);
        // Called right after choosing, before the new device's details arrive. It is refused again
        // with a second information box.
        page->SubmitSwap();
        QCOMPARE(dialogs->count(Kind::Information), 2);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);

        auto* time = page->findChild<QDateTimeEdit*>(QStringLiteral("dtDeviceSwapTime"));
        // The swap time set here appears in the body as local ISO text without a zone.
        time->setDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)));
        // An empty reason is sent as "No reason provided".
        dialogs->answer(QString());
        page->SubmitSwap();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(
            dialogs->last().text,
            QStringLiteral(
                "Are you sure you want to swap device, 00A4C13861A2 with device, 00A4C13882BF?\r\nReason:"));
        // Keys appear in sorted order in QJsonDocument's indented output; both device IDs and the
        // time come from the page's fields.
        QCOMPARE(
            (*standIn)->requestsTo(SwapPath).constFirst().body,
            QByteArray(
                "{\n    \"Reason\": \"No reason provided\",\n    \"SwapDeviceID\": \"00A4C13861A2\",\n"
                "    \"SwapTime\": \"2025-03-10T14:05:09\",\n    \"SwapWithDeviceID\": \"00A4C13882BF\",\n"
                "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        QTRY_COMPARE(toastTexts(),
                     QStringList{QStringLiteral(
                         "Successfully swapped, device 00A4C13861A2 with device 00A4C13882BF")});
    }

    // The old device's reply arrives after a device was chosen: it fills the old box, never the new one.
    void lateOldDeviceReplyKeepsItsBox()
    {
        (*standIn)->scriptNextReply(DetailPath,
                                    {200, detailReply(SwapOld, QStringLiteral("SN-240262")), 800});
        auto page = std::make_unique<SwapDeviceWindow>(nullptr, QStringLiteral("ann@example.invalid"),
                                                       SwapOld, standIn->token());
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        QTRY_VERIFY(box->count() > 0);
        choose(*page, SwapNewSerial);
        // Two detail requests: the old device's, still held, and the chosen device's.
        QTRY_COMPARE(sentTo(DetailPath), 2);
        // Each reply lands in its own group of fields, so a late old-device reply does not
        // overwrite the new-device fields.
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUID"))->text(), SwapOld);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        QCOMPARE(box->currentText(), SwapNewSerial);
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceSerialNumber"))->text(),
                 QStringLiteral("SN-240262"));
    }

    // An earlier choice answered after a later one fills nothing: the question and the body name the
    // device chosen last.
    void lateEarlierChoiceIsDropped()
    {
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        (*standIn)->scriptNextReply(DetailPath,
                                    {200, detailReply(SwapOld, QStringLiteral("SN-240262")), 800});
        // The first choice is the old device's own serial, and its late reply would name the old
        // device.
        choose(*page, QStringLiteral("SN-240262"));
        choose(*page, SwapNewSerial);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        // Three detail requests: the page's initial one and one per choice.
        QTRY_COMPARE(sentTo(DetailPath), 3);
        // After every request has been answered, the new-device fields must still show the device
        // chosen last. Its name comes from the fixture's seed.
        QTRY_COMPARE(requestsOut(page.get()), 0);
        QTest::qWait(0);
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceNameNew"))->text(),
                 QStringLiteral("Meridian Inverter 1"));
        QCOMPARE(dialogs->count(), 0);
        dialogs->answer(QStringLiteral("r"));
        page->SubmitSwap();
        QTRY_COMPARE(sentTo(SwapPath), 1);
        // The swap names the device chosen last, not the one whose reply came in later.
        QCOMPARE(bodyText((*standIn)->requestsTo(SwapPath).constFirst(), "SwapWithDeviceID"), SwapNew);
    }

    // Typed text that names no serial number is no choice: no entry, no detail request, no swap.
    void typedSerialNumberIsNoChoice()
    {
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        auto* box = page->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
        // Entry count and detail-request count are taken before typing, to show that Return
        // changes neither.
        const int entries = box->count();
        const int details = sentTo(DetailPath);
        box->setFocus();
        box->lineEdit()->setText(QStringLiteral("SN-NOPE"));
        // Return in an editable QComboBox can insert the typed text as an entry. The count checks
        // below show no entry was added and no choice was made.
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->count(), entries);
        QCOMPARE(requestsOut(page.get()), 0);
        QCOMPARE(sentTo(DetailPath), details);
        page->SubmitSwap();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a serial number."));
        QCOMPARE(sentTo(SwapPath), 0);
    }

    // Codes 7 and 8: after each Yes and deletion the same swap goes out again, byte for byte.
    void followUpsResendTheSameSwap()
    {
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        QSignalSpy complete(page.get(), &SwapDeviceWindow::ActionComplete);
        choose(*page, SwapNewSerial);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        (*standIn)->scriptNextReply(SwapPath, {200, resultRecordReply(7, 101, "Reservoir level low")});
        (*standIn)->scriptNextReply(BandPath, {200, resultRecordReply(0)});
        (*standIn)->scriptNextReply(SwapPath, {200, resultRecordReply(8, 41, "Ridgeview Daily Levels")});
        (*standIn)->scriptNextReply(ReportPath, {200, resultRecordReply(0)});
        // One reason, then Yes to each of the two follow-up questions.
        dialogs->answer(QStringLiteral("Faulty"));
        dialogs->answer(true);
        dialogs->answer(true);
        page->SubmitSwap();
        // Choosing again while the cycle runs changes nothing that is re-sent.
        QTRY_COMPARE(sentTo(BandPath), 1);
        page->findChild<QDateTimeEdit*>(QStringLiteral("dtDeviceSwapTime"))
            ->setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        QTRY_COMPARE(complete.count(), 1);
        const auto swaps = (*standIn)->requestsTo(SwapPath);
        // Three swaps: the original and one resend after each follow-up deletion.
        QCOMPARE(swaps.size(), 3);
        QCOMPARE(swaps.at(1).body, swaps.at(0).body);
        QCOMPARE(swaps.at(2).body, swaps.at(0).body);
        QCOMPARE(bodyText((*standIn)->requestsTo(BandPath).constFirst(), "NotificationBandID"),
                 QStringLiteral("101"));
        QCOMPARE(bodyText((*standIn)->requestsTo(BandPath).constFirst(), "Reason"), QStringLiteral("Faulty"));
        QCOMPARE(bodyText((*standIn)->requestsTo(ReportPath).constFirst(), "ServiceGroupID"),
                 QStringLiteral("41"));
        // Index 0 of the shown dialogs is the reason prompt. The rest alternate between a
        // follow-up question and its success box.
        QStringList shown;
        for (const auto& dialog : dialogs->shown())
            shown.append(dialog.text);
        QCOMPARE(shown.mid(1),
                 (QStringList{
                     "Reservoir level low\n\rDo you want to also want to delete this notification?",
                     "Notification(s) deleted successfully.",
                     "Ridgeview Daily Levels\n\rDo you want to also want to delete this service group?.",
                     "Report(s) deleted successfully.",
                 }));
    }

    void swapFollowUpFailureStops_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // Each row's follow-up code, the path of its item delete and the critical text shown when
        // that delete returns code 3.
        QTest::newRow("band")
            << 7 << BandPath
            << "Swap stopped. Message while deleting notification:\n\rThe notification does not exist.";
        QTest::newRow("report")
            << 8 << ReportPath
            << "Swap stopped. Message while deleting report:\n\rThe report does not exist.";
    }
    void swapFollowUpFailureStops()
    {
        QFETCH(int, value);
        QFETCH(QString, path);
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        choose(*page, SwapNewSerial);
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        (*standIn)->scriptNextReply(SwapPath, {200, resultRecordReply(value, 5, "Item")});
        (*standIn)->scriptNextReply(path, {200, resultRecordReply(3)});
        dialogs->answer(QStringLiteral("r"));
        dialogs->answer(true);
        page->SubmitSwap();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QTEST(dialogs->last().text, "text");
        // After the failure nothing is still out and the swap is not resent.
        QCOMPARE(requestsOut(page.get()), 0);
        QCOMPARE(sentTo(SwapPath), 1);

        // No to the question: nothing is deleted, nothing sent again.
        (*standIn)->scriptNextReply(SwapPath, {200, resultRecordReply(value, 5, "Item")});
        dialogs->answer(QStringLiteral("r"));
        dialogs->answer(false);
        page->SubmitSwap();
        QTRY_COMPARE(sentTo(SwapPath), 2);
        QTRY_COMPARE(dialogs->count(Kind::Question), 2);
        QCOMPARE(requestsOut(page.get()), 0);
        // The item path still has only the first attempt's delete; No sends nothing for the item.
        QCOMPARE(sentTo(path), 1);
    }

    void swapRefusedAndEmptyPage()
    {
        auto page = swapPage(SwapOld);
        QVERIFY(page);
        // Choosing the old device's own serial fills the new-device fields with the old device.
        choose(*page, QStringLiteral("SN-240262"));
        QTRY_COMPARE(page->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapOld);
        dialogs->answer(QStringLiteral("r"));
        page->SubmitSwap();
        // Submitting a swap of a device with itself ends in one critical box.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Cannot swap the device with itself."));

        // Opened without a device: no detail request, and Swap always refuses.
        const int details = sentTo(DetailPath);
        auto empty = swapPage(QString());
        QVERIFY(empty);
        QCOMPARE(sentTo(DetailPath), details);
        // Choosing a device on the empty page still fills the new-device fields.
        choose(*empty, SwapNewSerial);
        QTRY_COMPARE(empty->findChild<QLineEdit*>(QStringLiteral("edtDeviceUIDNew"))->text(), SwapNew);
        // With no old device, Swap is refused with the same information box as with no choice.
        empty->SubmitSwap();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a serial number."));
    }

    // ---- bulk move ----

    void bulkMovesThreeDevicesInSelectionOrder()
    {
        auto list = listModel({{Gateway, GatewaySerial}, {Pump, PumpSerial}, {Logger, LoggerSerial}});
        // Rows are passed in the order 2, 0, 1. The panels and the DeviceIDs in the body keep that
        // order, not the list order.
        BulkSiteDevicesWindow page(nullptr, QStringLiteral("ann@example.invalid"), rowsOf(*list, {2, 0, 1}),
                                   list.get(), standIn->token());
        showTall(page);
        QSignalSpy complete(&page, &BulkSiteDevicesWindow::ActionComplete);
        // The device panels have boxes of that name too.
        auto* sites = page.findChild<QGroupBox*>(QStringLiteral("groupBox"), Qt::FindDirectChildrenOnly)
                          ->findChild<QComboBox*>(QStringLiteral("cbDeviceSites"));
        QTRY_VERIFY(sites->count() > 0);
        QTRY_VERIFY(!page.reviewRunner()->isLoading());
        // No site is chosen when the page opens.
        QCOMPARE(sites->currentIndex(), -1);
        QCOMPARE(texts(page.findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID"))),
                 (QStringList{Logger, Gateway, Pump}));

        page.SubmitBulkSites();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a site."));
        // A typed name of no site is no choice either.
        sites->setEditText(QStringLiteral("Nowhere"));
        page.SubmitBulkSites();
        QCOMPARE(dialogs->count(Kind::Information), 2);
        QCOMPARE(sites->findText(QStringLiteral("Nowhere")), -1);

        sites->setCurrentIndex(sites->findText(QStringLiteral("Eastgate Substation")));
        // A null answer to the reason prompt cancels, and nothing is sent.
        dialogs->answer(QVariant());
        page.SubmitBulkSites();
        QCOMPARE(
            dialogs->last().text,
            QStringLiteral("Are you sure you want to add the device(s) to the selected site. ?\r\nReason:"));
        QCOMPARE(sentTo(BulkPath), 0);

        (*standIn)->scriptNextReply(BulkPath, {200, resultRecordReply(7)});
        // This empty reason is the one checked below as "No reason provided" on the first bulk
        // request.
        dialogs->answer(QString());
        page.SubmitBulkSites();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Nothing to be updated."));
        QCOMPARE(complete.count(), 0);

        dialogs->answer(QStringLiteral("Moved"));
        page.SubmitBulkSites();
        QTRY_COMPARE(complete.count(), 1);
        // The body nests the device IDs in selection order with the chosen site's name and ID.
        // Keys appear in sorted order at each level.
        QCOMPARE(
            (*standIn)->requestsTo(BulkPath).constLast().body,
            QByteArray(
                "{\n    \"DeviceObject\": {\n        \"DeviceIDs\": [\n            \"00A4C138405F\",\n"
                "            \"00A4C1384039\",\n            \"00A4C138404C\"\n        ],\n"
                "        \"Organisation\": \"Eastgate Substation\",\n        \"OrganisationID\": 6\n    },\n"
                "    \"Reason\": \"Moved\",\n    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        QCOMPARE(bodyText((*standIn)->requestsTo(BulkPath).constFirst(), "Reason"),
                 QStringLiteral("No reason provided"));
        QTRY_COMPARE(toastTexts(), QStringList{QStringLiteral("Device updated successfully.")});
    }

private:
    // Scans the fixture's current "devices" array. The device counts as gone only if no entry has
    // this DeviceID.
    bool deviceGone(const QString& id)
    {
        for (const QJsonValue& entry : (*standIn)->data().value(QStringLiteral("devices")).toArray()) {
            if (entry.toObject().value(QStringLiteral("DeviceID")).toString() == id)
                return false;
        }
        return true;
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init before
// and cleanup after each one.
QTEST_MAIN(TestDevicePages)
#include "tst_devicepages.moc"
