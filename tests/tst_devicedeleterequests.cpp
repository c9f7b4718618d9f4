/*
 * Exercises the request workers for device delete, swap, bulk move, data-plot delete and
 * attachment delete, plus the notification and report deletes used as intermediate steps. A fresh
 * StandInFixture is built for each test. Its data is read back through deviceRecord and its data()
 * snapshot. send() picks a worker and its result signal by path, spies on the result and follow-up
 * signals, sends a body through the fixture and flattens what was emitted. The tests cover exact
 * JSON bodies, the request format, the text behind each reply code, the follow-up signals that
 * name a blocking item, and the fixture's effect on its seeded data.
 */
#include "StandInFixture.h"

#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/objects/devices/BulkDeviceObject.h"
#include "api/objects/devices/DeleteDeviceObject.h"
#include "api/objects/devices/GetDeviceDetailObject.h"
#include "api/objects/devices/SwapDeviceObject.h"
#include "api/objects/notifications/DeleteNotificationObject.h"
#include "api/objects/services/DeleteDataPlotObject.h"
#include "api/objects/services/DeleteServiceGroupObject.h"
#include "api/objects/services/DeleteServiceObject.h"
#include "api/workers/devices/BulkDeviceWorker.h"
#include "api/workers/devices/DeleteDeviceWorker.h"
#include "api/workers/devices/GetDeviceDetailWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/devices/SwapDeviceWorker.h"
#include "api/workers/notifications/DeleteNotificationWorker.h"
#include "api/workers/services/DeleteDataPlotWorker.h"
#include "api/workers/services/DeleteServiceGroupWorker.h"
#include "api/workers/services/DeleteServiceWorker.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The device delete, swap and bulk move requests, the data plot and attachment deletes, and the
// stand-in's answers to them.

namespace {

const QString DevicePath = QStringLiteral("/DeleteDevice");
const QString PlotPath = QStringLiteral("/DeleteDataPlot");
const QString AttachmentPath = QStringLiteral("/DeleteAttachment");
const QString SwapPath = QStringLiteral("/SwapDevicesController/SwapDevices");
const QString BulkPath = QStringLiteral("/BulkDevice");
const QString BandPath = QStringLiteral("/DeleteNotification");
const QString ReportPath = QStringLiteral("/DeleteReport");

// Shared by the three delete paths, swap and bulk for reply code 2, and by every refusal of an
// incomplete or mistyped body. It must match the worker text character for character.
const QString Missing = QStringLiteral("Not all required fields were recevied by the ManagementAPI.");

// Any unmatched path, ReportPath included, gets DeleteServiceGroupWorker. resultSignal tests paths
// in the same order and falls back the same way, so the spied signal always belongs to the worker
// returned here.
std::unique_ptr<ChangeWorker> workerFor(const QString& path)
{
    if (path == DevicePath)
        return std::make_unique<DeleteDeviceWorker>();
    if (path == PlotPath)
        return std::make_unique<DeleteDataPlotWorker>();
    if (path == AttachmentPath)
        return std::make_unique<DeleteServiceWorker>();
    if (path == SwapPath)
        return std::make_unique<SwapDeviceWorker>();
    if (path == BulkPath)
        return std::make_unique<BulkDeviceWorker>();
    if (path == BandPath)
        return std::make_unique<DeleteNotificationWorker>();
    return std::make_unique<DeleteServiceGroupWorker>();
}

QMetaMethod resultSignal(const QString& path)
{
    if (path == DevicePath)
        return QMetaMethod::fromSignal(&DeleteDeviceWorker::DeviceDeleted);
    if (path == PlotPath)
        return QMetaMethod::fromSignal(&DeleteDataPlotWorker::DataPlotDeleted);
    if (path == AttachmentPath)
        return QMetaMethod::fromSignal(&DeleteServiceWorker::ServiceDeleted);
    if (path == SwapPath)
        return QMetaMethod::fromSignal(&SwapDeviceWorker::DeviceSwapped);
    if (path == BulkPath)
        return QMetaMethod::fromSignal(&BulkDeviceWorker::DeviceUpdates);
    if (path == BandPath)
        return QMetaMethod::fromSignal(&DeleteNotificationWorker::NotificationDeleted);
    return QMetaMethod::fromSignal(&DeleteServiceGroupWorker::ServiceGroupDeleted);
}

// The email and reason are fixed, so only the id varies. An empty id yields a body the fixture
// refuses with Missing.
QString deleteBody(const QString& deviceID)
{
    DeleteDeviceObject request;
    request.setUserEmail(QStringLiteral("ann@example.invalid"));
    request.setDeviceID(deviceID);
    request.setReason(QStringLiteral("Gone"));
    return request.toJson();
}

// The swap time is fixed with whole seconds, so the serialized SwapTime has no fractional part.
QString swapBody(const QString& oldID, const QString& newID)
{
    SwapDeviceObject request;
    request.setUserEmail(QStringLiteral("ann@example.invalid"));
    request.setReason(QStringLiteral("Faulty"));
    request.setSwapDevices(oldID, newID);
    request.setSwapTime(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)));
    return request.toJson();
}

// The ids, site id and site name fill the nested DeviceObject. The ids keep the given order in the
// JSON.
QString bulkBody(const QStringList& ids, int siteID, const QString& site)
{
    BulkDeviceObject request;
    request.setUserEmail(QStringLiteral("ann@example.invalid"));
    request.setDevices({ids, siteID, site});
    request.setReason(QStringLiteral("Moved"));
    return request.toJson();
}

} // namespace

class TestDeviceDeleteRequests : public QObject
{
    Q_OBJECT
private:
    // Recreated in init, so data changes made by one test, such as deleted devices or moved sites,
    // never reach the next test.
    std::unique_ptr<StandInFixture> standIn;

    // Sends a body to the stand-in's own handler (a fresh seed per test) and returns the reply's signals.
    struct Answer {
        // One entry per emission of the path's result signal, each holding (ok, text).
        QList<QVariantList> results;
        // Each entry is one follow-up emission with the index of its spy prepended, giving (spy
        // index, item id, question).
        QList<QVariantList> items; // the follow-up signals of the delete and the swap
    };
    Answer send(const QString& path, const QString& body)
    {
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        std::vector<std::unique_ptr<QSignalSpy>> items;
        // The order in which spies are pushed fixes the indices. For a delete: 0 notification, 1
        // plot, 2 service, 3 service group. For a swap: 0 notification, 1 service group. The
        // signal columns in itemCodes rely on this order.
        if (path == DevicePath) {
            auto* device = static_cast<DeleteDeviceWorker*>(worker.get());
            items.push_back(
                std::make_unique<QSignalSpy>(device, &DeleteDeviceWorker::SoleDeviceInNotification));
            items.push_back(std::make_unique<QSignalSpy>(device, &DeleteDeviceWorker::SoleDeviceInPlot));
            items.push_back(std::make_unique<QSignalSpy>(device, &DeleteDeviceWorker::SoleDeviceInService));
            items.push_back(
                std::make_unique<QSignalSpy>(device, &DeleteDeviceWorker::SoleDeviceInServiceGroup));
        } else if (path == SwapPath) {
            auto* swap = static_cast<SwapDeviceWorker*>(worker.get());
            items.push_back(std::make_unique<QSignalSpy>(swap, &SwapDeviceWorker::DeviceInNotification));
            items.push_back(std::make_unique<QSignalSpy>(swap, &SwapDeviceWorker::DeviceInServiceGroup));
        }
        // An empty reply argument leaves the answer to the fixture's handler or a reply scripted
        // beforehand. On failure an empty Answer is returned, so callers see empty lists.
        if (!standIn->sendAndSettle(*worker, path, QByteArray(), body))
            return {};
        Answer answer;
        for (const QVariantList& result : results)
            answer.results.append(result);
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (QVariantList item : *items.at(i)) {
                // The spy index goes first so callers can tell which follow-up fired, for example
                // 3 for a report.
                item.prepend(int(i));
                answer.items.append(item);
            }
        }
        return answer;
    }

    // Scans the fixture's devices array for a matching DeviceID. It returns an empty object when
    // none matches, which is how a completed delete is detected.
    QJsonObject deviceRecord(const QString& id)
    {
        for (const QJsonValue& entry : (*standIn)->data().value(QStringLiteral("devices")).toArray()) {
            if (entry.toObject().value(QStringLiteral("DeviceID")).toString() == id)
                return entry.toObject();
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        // The variable supplies the default UserEmail of every request object, as the default
        // bodies below show. reload() makes ApiSettings read it before any object is built.
        qputenv("KUMBRA_ERROR_EMAIL", "errors@example.invalid");
        ApiSettings::reload();
    }
    void cleanupTestCase() { qunsetenv("KUMBRA_ERROR_EMAIL"); }
    void init()
    {
        standIn.reset();
        standIn = std::make_unique<StandInFixture>();
    }
    void cleanup()
    {
        standIn.reset();
        // Every request, including failed ones, must leave no override cursor set when it
        // finishes.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Object keys come out in alphabetical order, indented four spaces, with a trailing newline. A
    // default object carries the error email and empty or zero values.
    void bodiesByteForByte()
    {
        QCOMPARE(SwapDeviceObject().toJson(),
                 QStringLiteral(
                     "{\n    \"Reason\": \"\",\n    \"SwapDeviceID\": \"\",\n    \"SwapTime\": \"\",\n"
                     "    \"SwapWithDeviceID\": \"\",\n    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        QCOMPARE(swapBody(QStringLiteral("00A4C13861A2"), QStringLiteral("00A4C13882BF")),
                 QStringLiteral("{\n    \"Reason\": \"Faulty\",\n    \"SwapDeviceID\": \"00A4C13861A2\",\n"
                                "    \"SwapTime\": \"2025-03-10T14:05:09\",\n"
                                "    \"SwapWithDeviceID\": \"00A4C13882BF\",\n"
                                "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        // Milliseconds are dropped, and a time given in UTC goes out as the local time (TZ=UTC here).
        SwapDeviceObject precise;
        precise.setSwapTime(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9, 731), Qt::UTC));
        QVERIFY(precise.toJson().contains(QStringLiteral("\"SwapTime\": \"2025-03-10T14:05:09\"")));

        // Object keys are sorted, but the device id array keeps its insertion order C, A, B.
        QCOMPARE(bulkBody({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}, 6,
                          QStringLiteral("Eastgate")),
                 QStringLiteral(R"({
    "DeviceObject": {
        "DeviceIDs": [
            "C",
            "A",
            "B"
        ],
        "Organisation": "Eastgate",
        "OrganisationID": 6
    },
    "Reason": "Moved",
    "UserEmail": "ann@example.invalid"
}
)"));
        // An empty id list still prints as an opening and closing bracket on separate lines.
        QCOMPARE(BulkDeviceObject().toJson(),
                 QStringLiteral("{\n    \"DeviceObject\": {\n        \"DeviceIDs\": [\n        ],\n"
                                "        \"Organisation\": \"\",\n        \"OrganisationID\": 0\n    },\n"
                                "    \"Reason\": \"\",\n    \"UserEmail\": \"errors@example.invalid\"\n}\n"));

        DeleteDataPlotObject plot;
        QCOMPARE(plot.toJson(), QStringLiteral("{\n    \"DataPlotID\": 0,\n    \"Reason\": \"\",\n"
                                               "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        plot.setUserEmail(QStringLiteral("ann@example.invalid"));
        plot.setDataPlotID(713);
        plot.setReason(QStringLiteral("Gone"));
        QCOMPARE(plot.toJson(), QStringLiteral("{\n    \"DataPlotID\": 713,\n    \"Reason\": \"Gone\",\n"
                                               "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));

        DeleteServiceObject attachment;
        QCOMPARE(attachment.toJson(), QStringLiteral("{\n    \"Reason\": \"\",\n    \"ServiceID\": 0,\n"
                                                     "    \"UserEmail\": \"errors@example.invalid\"\n}\n"));
        attachment.setUserEmail(QStringLiteral("ann@example.invalid"));
        attachment.setServiceID(305);
        attachment.setReason(QStringLiteral("Gone"));
        QCOMPARE(attachment.toJson(), QStringLiteral("{\n    \"Reason\": \"Gone\",\n    \"ServiceID\": 305,\n"
                                                     "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
    }

    void wireFormat_data()
    {
        QTest::addColumn<QString>("path");
        // Only the five paths under test are listed. The notification and report paths serve
        // merely as steps in the fixture tests.
        for (const QString& path : {DevicePath, PlotPath, AttachmentPath, SwapPath, BulkPath})
            QTest::newRow(qPrintable(path)) << path;
    }
    void wireFormat()
    {
        QFETCH(QString, path);
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        QSignalSpy errors(worker.get(), &ManagementAPIWorker::WorkerError);
        // Any body is passed through unchanged, so the non-ASCII character checks that the body is
        // sent as UTF-8.
        const QString body = QStringLiteral("{\n    \"DeviceID\": \"Zoë\"\n}\n");
        QVERIFY(standIn->sendAndSettle(*worker, path, resultReply(1), body));
        const RecordedRequest request = (*standIn)->requestsTo(path).constLast();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body.toUtf8());
        QCOMPARE(request.header("ApiKey"), StandInFixture::TestApiKey.toUtf8());
        // Requests authenticate with the ApiKey header alone and carry no JWT header.
        QVERIFY(!request.hasHeader("JWT"));
        QCOMPARE(results.count(), 1);
        QCOMPARE(errors.count(), 0);

        // A transport failure is only a WorkerError.
        QVERIFY(standIn->sendAndSettle(*worker, path, "oops", body, 500));
        QCOMPARE(results.count(), 1);
        QTRY_COMPARE(errors.count(), 1);
    }

    void resultTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        const QList<std::pair<QString, QStringList>> deletes{
            {DevicePath,
             {"Device(s) deleted successfully.", "Something went wrong deleting the device.", Missing,
              "The device does not exist."}},
            {PlotPath,
             {"Data Plot deleted successfully.", "Something went wrong deleting the data plot.", Missing,
              "The plot does not exist."}},
            {AttachmentPath,
             {"Service deleted successfully.", "Something went wrong deleting the service.", Missing,
              "The service does not exist."}},
        };
        // For the deletes, codes 0 to 3 map to the text at that index, and only code 0 is ok. For
        // example, DevicePath with code 2 emits (false, Missing). A missing Info.Status counts as
        // 0. Status false reports the Message with ok false. Codes 8 and -1 emit nothing.
        for (const auto& [path, texts] : deletes) {
            for (int value = 0; value <= 3; ++value)
                QTest::addRow("%s %d", qPrintable(path), value)
                    << path << resultReply(value) << true << (value == 0) << texts.at(value);
            QTest::addRow("%s no Info Status reads 0", qPrintable(path))
                << path << QByteArray(R"({"Status":true,"Info":{}})") << true << true << texts.at(0);
            QTest::addRow("%s status false", qPrintable(path))
                << path << QByteArray(R"({"Status":false,"Message":"Refused","Info":{"Status":0}})") << true
                << false << "Refused";
            QTest::addRow("%s code 8: nothing", qPrintable(path))
                << path << resultReply(8) << false << false << "";
            QTest::addRow("%s code -1: nothing", qPrintable(path))
                << path << resultReply(-1) << false << false << "";
        }
        // Code 4 is silent for plot and attachment deletes. For a device delete, code 4 instead
        // names a notification, as itemCodes shows.
        for (const QString& path : {PlotPath, AttachmentPath})
            QTest::addRow("%s code 4: nothing", qPrintable(path))
                << path << resultReply(4) << false << false << "";

        // Indexed by swap code. Codes 1, 2, 4, 5, 6 and 9 fail with their entry, code 9 starting
        // with a line break. Code 0 is a success whose text is built from the reply ids. Codes 7
        // and 8 name an item. Code 3 and codes beyond the table emit nothing.
        const QStringList swap{"",
                               "Something went wrong swapping the devices.",
                               Missing,
                               "",
                               "One of the device does not exist.",
                               "Cannot swap the device with itself.",
                               "Device types do not match",
                               "",
                               "",
                               "\n\rDevice software versions do not match."};
        for (int value : {1, 2, 4, 5, 6, 9})
            QTest::addRow("swap %d", value)
                << SwapPath << resultReply(value) << true << false << swap.at(value);
        for (int value : {3, 10, -1})
            QTest::addRow("swap %d: nothing", value)
                << SwapPath << resultReply(value) << false << false << "";
        QTest::newRow("swap 0 names both devices from the reply")
            << SwapPath
            << QByteArray(
                   R"({"Status":true,"Info":{"Status":0,"SwapDeviceID":"OLD-1","SwapWithDeviceID":"NEW-2"}})")
            << true << true << "device OLD-1 with device NEW-2";
        // A non-numeric Status counts as 0. A numeric SwapDeviceID and an absent SwapWithDeviceID
        // both read as empty text, which leaves double spaces in the message.
        QTest::newRow("swap without a numeric Status is 0, missing ids empty")
            << SwapPath << QByteArray(R"({"Status":true,"Info":{"Status":"x","SwapDeviceID":7}})") << true
            << true << "device  with device ";
        QTest::newRow("swap status false")
            << SwapPath << QByteArray(R"({"Status":false,"Message":"Nope","Info":{"Status":0}})") << true
            << false << "Nope";

        // Bulk codes 0 to 7 map to these texts in order, and only 0 is ok.
        const QStringList bulk{
            "Device updated successfully.",
            "Something went wrong updating the device.",
            Missing,
            "No special characters are allowed.",
            "The UID allready exists in the database.",
            "The serial number allready exists in the database.",
            "The device being updated does not exist in the database.",
            "Nothing to be updated.",
        };
        for (int value = 0; value <= 7; ++value)
            QTest::addRow("bulk %d", value)
                << BulkPath << resultReply(value) << true << (value == 0) << bulk.at(value);
        // An Info that is an array rather than an object also reads as code 0.
        QTest::newRow("bulk without Info Status is 0")
            << BulkPath << QByteArray(R"({"Status":true,"Info":[]})") << true << true << bulk.at(0);
        QTest::newRow("bulk 8: nothing") << BulkPath << resultReply(8) << false << false << "";
    }
    void resultTexts()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, emitted);
        auto worker = workerFor(path);
        QSignalSpy results(worker.get(), resultSignal(path));
        QVERIFY(standIn->sendAndSettle(*worker, path, reply));
        QCOMPARE(results.count(), emitted ? 1 : 0);
        if (emitted) {
            // Result argument 0 is the ok flag and argument 1 the text shown to the user.
            QTEST(results.first().at(0).toBool(), "ok");
            QTEST(results.first().at(1).toString(), "text");
        }
    }

    // The codes that name an item: its id and the question, and no result.
    void itemCodes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("question");
        // The question is the item description, then a line break pair, then the question for that
        // item type. Without a description the question starts with the line break.
        QTest::newRow("delete 4") << DevicePath << resultRecordReply(4, 17, "D") << 0 << 17
                                  << "D\n\rDo you also want to delete this notification?";
        QTest::newRow("delete 5") << DevicePath << resultRecordReply(5, 18, "D") << 1 << 18
                                  << "D\n\rDo you also want to delete this plot?";
        QTest::newRow("delete 6") << DevicePath << resultRecordReply(6, 19, "D") << 2 << 19
                                  << "D\n\rDo you also want to delete this attachement?";
        QTest::newRow("delete 7 without a description")
            << DevicePath << QByteArray(R"({"Status":true,"Info":{"Status":7,"ItemID":20}})") << 3 << 20
            << "\n\rDo you also want to delete this report?";
        QTest::newRow("swap 7") << SwapPath << resultRecordReply(7, 12, "D") << 0 << 12
                                << "D\n\rDo you want to also want to delete this notification?";
        QTest::newRow("swap 8") << SwapPath << resultRecordReply(8, 13, "D") << 1 << 13
                                << "D\n\rDo you want to also want to delete this service group?.";
    }
    void itemCodes()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        (*standIn)->scriptNextReply(path, ScriptedReply{200, reply});
        const Answer answer = send(path, QStringLiteral("{}"));
        // An item code emits exactly one follow-up signal and no result.
        QVERIFY(answer.results.isEmpty());
        QCOMPARE(answer.items.size(), 1);
        QTEST(answer.items.first().at(0).toInt(), "signal");
        QTEST(answer.items.first().at(1).toInt(), "id");
        QTEST(answer.items.first().at(2).toString(), "question");
    }

    // The stand-in: a device that is the only device of a band and of a data plot is deleted after both.
    void standInDeleteAsksForEachItem()
    {
        // The seeded device is blocked first by notification band 110 at index 0. Once the band is
        // gone, plot 713 blocks it at index 1. Once the plot is gone, the delete succeeds.
        const QString device = QStringLiteral("00A4C1388299");
        Answer answer = send(DevicePath, deleteBody(device));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 0);
        QCOMPARE(answer.items.first().at(1).toInt(), 110);
        QCOMPARE(answer.items.first().at(2).toString(),
                 QStringLiteral("Roof tank low\n\rDo you also want to delete this notification?"));

        DeleteNotificationObject band;
        band.setUserEmail(QStringLiteral("ann@example.invalid"));
        band.setNotificationBandID(110);
        band.setReason(QStringLiteral("Gone"));
        QCOMPARE(send(BandPath, band.toJson()).results.value(0).value(0).toBool(), true);

        answer = send(DevicePath, deleteBody(device));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 1);
        QCOMPARE(answer.items.first().at(1).toInt(), 713);

        DeleteDataPlotObject plot;
        plot.setUserEmail(QStringLiteral("ann@example.invalid"));
        plot.setDataPlotID(713);
        plot.setReason(QStringLiteral("Gone"));
        QCOMPARE(send(PlotPath, plot.toJson()).results.value(0),
                 (QVariantList{true, QStringLiteral("Data Plot deleted successfully.")}));
        // A second delete of the same plot shows the first one removed it from the fixture's data.
        QCOMPARE(send(PlotPath, plot.toJson()).results.value(0),
                 (QVariantList{false, QStringLiteral("The plot does not exist.")}));

        answer = send(DevicePath, deleteBody(device));
        QVERIFY(answer.items.isEmpty());
        QCOMPARE(answer.results.value(0),
                 (QVariantList{true, QStringLiteral("Device(s) deleted successfully.")}));
        QVERIFY(deviceRecord(device).isEmpty());
        QCOMPARE(send(DevicePath, deleteBody(device)).results.value(0),
                 (QVariantList{false, QStringLiteral("The device does not exist.")}));

        // The list no longer shows it.
        GetDevicesWorker list(nullptr, standIn->token());
        QSignalSpy rows(&list, &GetDevicesWorker::AllDevicesReady);
        list.SendRequest();
        QVERIFY(rows.wait(10000));
        const TableData table = rows.first().at(1).value<TableData>();
        for (const QStringList& row : *table)
            QVERIFY(row.value(0) != device);
    }

    // The largest item left without a device is named: a report before its attachment before its plot.
    void standInNamesTheReportFirst()
    {
        // 00A4C1384000 is the only device of report 41 and of plot 709 in report 49.
        Answer answer = send(DevicePath, deleteBody(QStringLiteral("00A4C1384000")));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 3);
        QCOMPARE(answer.items.first().at(1).toInt(), 41);
        QVERIFY(
            answer.items.first().at(2).toString().startsWith(QStringLiteral("Ridgeview Daily Levels\n\r")));

        // The report delete goes through the fallback branch, DeleteServiceGroupWorker, with a
        // hand-written body.
        QCOMPARE(send(ReportPath, QStringLiteral(R"({"ServiceGroupID":41,"UserEmail":"a","Reason":""})"))
                     .results.value(0)
                     .value(0)
                     .toBool(),
                 true);
        answer = send(DevicePath, deleteBody(QStringLiteral("00A4C1384000")));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 1);
        QCOMPARE(answer.items.first().at(1).toInt(), 709);

        // Without plot 709, report 49 holds only 00A4C1385098 (plot 710), after report 42 has gone.
        QCOMPARE(send(PlotPath, QStringLiteral(R"({"DataPlotID":709,"UserEmail":"a","Reason":""})"))
                     .results.value(0)
                     .value(0)
                     .toBool(),
                 true);
        // Reports are named one at a time: 42 first, then 49 once 42 is deleted.
        answer = send(DevicePath, deleteBody(QStringLiteral("00A4C1385098")));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 3); // report 42 holds only this device
        QCOMPARE(answer.items.first().at(1).toInt(), 42);
        send(ReportPath, QStringLiteral(R"({"ServiceGroupID":42,"UserEmail":"a","Reason":""})"));
        answer = send(DevicePath, deleteBody(QStringLiteral("00A4C1385098")));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 3); // report 49 now holds only this device
        QCOMPARE(answer.items.first().at(1).toInt(), 49);

        // Deleting service 309 succeeds once and then reports that it no longer exists. After
        // that, the device delete finally succeeds.
        QCOMPARE(send(AttachmentPath, QStringLiteral(R"({"ServiceID":309,"UserEmail":"a","Reason":""})"))
                     .results.value(0),
                 (QVariantList{true, QStringLiteral("Service deleted successfully.")}));
        QCOMPARE(send(AttachmentPath, QStringLiteral(R"({"ServiceID":309,"UserEmail":"a","Reason":""})"))
                     .results.value(0),
                 (QVariantList{false, QStringLiteral("The service does not exist.")}));
        QCOMPARE(
            send(DevicePath, deleteBody(QStringLiteral("00A4C1385098"))).results.value(0).value(0).toBool(),
            true);
    }

    // Every row must yield exactly one false result with the given text and leave the fixture's
    // data untouched.
    void standInRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("delete without an id") << DevicePath << deleteBody(QString()) << Missing;
        QTest::newRow("delete without a reason")
            << DevicePath << QStringLiteral(R"({"DeviceID":"00A4C1384039","UserEmail":"a"})") << Missing;
        QTest::newRow("delete unknown")
            << DevicePath << deleteBody(QStringLiteral("NOPE")) << "The device does not exist.";
        // A numeric id sent as text is refused as incomplete, so types are checked as well as
        // presence.
        QTest::newRow("plot id as text")
            << PlotPath << QStringLiteral(R"({"DataPlotID":"713","UserEmail":"a","Reason":""})") << Missing;
        QTest::newRow("attachment unknown")
            << AttachmentPath << QStringLiteral(R"({"ServiceID":999,"UserEmail":"a","Reason":""})")
            << "The service does not exist.";
        QTest::newRow("swap unknown")
            << SwapPath << swapBody(QStringLiteral("00A4C13861A2"), QStringLiteral("NOPE"))
            << "One of the device does not exist.";
        QTest::newRow("swap with itself")
            << SwapPath << swapBody(QStringLiteral("00A4C13861A2"), QStringLiteral("00A4C13861A2"))
            << "Cannot swap the device with itself.";
        QTest::newRow("swap types differ")
            << SwapPath << swapBody(QStringLiteral("00A4C13861A2"), QStringLiteral("00A4C1384039"))
            << "Device types do not match";
        QTest::newRow("swap versions differ")
            << SwapPath << swapBody(QStringLiteral("00A4C1384072"), QStringLiteral("00A4C13861A2"))
            << "\n\rDevice software versions do not match.";
        // A body without SwapTime is refused as incomplete.
        QTest::newRow("swap without a time")
            << SwapPath
            << QStringLiteral(
                   R"({"SwapDeviceID":"00A4C13861A2","SwapWithDeviceID":"00A4C13882BF","UserEmail":"a","Reason":""})")
            << Missing;
        QTest::newRow("bulk unknown device")
            << BulkPath << bulkBody({QStringLiteral("00A4C1384039"), QStringLiteral("NOPE")}, 6, "Eastgate")
            << "The device being updated does not exist in the database.";
        // An unknown site is refused as incomplete, while an unknown device gets its own text.
        QTest::newRow("bulk unknown site")
            << BulkPath << bulkBody({QStringLiteral("00A4C1384039")}, 999, "X") << Missing;
        QTest::newRow("bulk without devices") << BulkPath << bulkBody({}, 6, "Eastgate") << Missing;
    }
    void standInRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, body);
        const QJsonObject before = (*standIn)->data();
        const Answer answer = send(path, body);
        QCOMPARE(answer.results.size(), 1);
        QCOMPARE(answer.results.first().at(0).toBool(), false);
        QTEST(answer.results.first().at(1).toString(), "text");
        // The data snapshot taken before sending must equal the one after it, so a refused request
        // changes nothing.
        QCOMPARE((*standIn)->data(), before);
    }

    // A watched old device is refused with the band or report; a clean swap exchanges the two sites.
    void standInSwap()
    {
        Answer answer =
            send(SwapPath, swapBody(QStringLiteral("00A4C1385098"), QStringLiteral("00A4C1388260")));
        // The first pair is blocked by service group 42, the DeviceInServiceGroup follow-up at
        // index 1. The second pair is blocked by notification 104 at index 0.
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 1);
        QCOMPARE(answer.items.first().at(1).toInt(), 42);

        answer = send(SwapPath, swapBody(QStringLiteral("00A4C13850AB"), QStringLiteral("00A4C1384039")));
        QCOMPARE(answer.items.size(), 1);
        QCOMPARE(answer.items.first().at(0).toInt(), 0);
        QCOMPARE(answer.items.first().at(1).toInt(), 104);

        const int oldSite =
            deviceRecord(QStringLiteral("00A4C13861A2")).value(QStringLiteral("OrganisationID")).toInt();
        const int newSite =
            deviceRecord(QStringLiteral("00A4C13882BF")).value(QStringLiteral("OrganisationID")).toInt();
        // The two sites must differ for the exchange below to be observable.
        QVERIFY(oldSite != newSite);
        answer = send(SwapPath, swapBody(QStringLiteral("00A4C13861A2"), QStringLiteral("00A4C13882BF")));
        QCOMPARE(answer.results.value(0),
                 (QVariantList{true, QStringLiteral("device 00A4C13861A2 with device 00A4C13882BF")}));
        QCOMPARE(deviceRecord(QStringLiteral("00A4C13861A2")).value(QStringLiteral("OrganisationID")).toInt(),
                 newSite);
        QCOMPARE(deviceRecord(QStringLiteral("00A4C13882BF")).value(QStringLiteral("OrganisationID")).toInt(),
                 oldSite);
    }

    void standInBulkMovesEveryDevice()
    {
        // All three listed devices move to site 6. Device 00A4C1384072 is not listed and keeps
        // site 4, which shows that only the listed devices change.
        const QStringList ids{QStringLiteral("00A4C1384039"), QStringLiteral("00A4C138404C"),
                              QStringLiteral("00A4C138405F")};
        const Answer answer = send(BulkPath, bulkBody(ids, 6, QStringLiteral("Eastgate")));
        QCOMPARE(answer.results.value(0),
                 (QVariantList{true, QStringLiteral("Device updated successfully.")}));
        for (const QString& id : ids)
            QCOMPARE(deviceRecord(id).value(QStringLiteral("OrganisationID")).toInt(), 6);
        QCOMPARE(deviceRecord(QStringLiteral("00A4C1384072")).value(QStringLiteral("OrganisationID")).toInt(),
                 4);
    }
};

QTEST_MAIN(TestDeviceDeleteRequests)
#include "tst_devicedeleterequests.moc"
