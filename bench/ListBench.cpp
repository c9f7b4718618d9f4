// The cost of a device list reply from its bytes to a table ready to paint.
//
// For each size: the bare JSON parse (the floor), the worker's reply processing into a table, the item
// model, the list window's load until the table has painted once (offscreen), the whole way from the
// reply's bytes to the painted table, one filter keystroke in the search box, and the peak resident
// memory of the process so far.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/devices/DevicesWindow.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "common/TableHelpers.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace Bench;

namespace {

// A "/GetDevices" reply of the given number of records, ten text values each, about 400 bytes a record.
QByteArray deviceReply(int records)
{
    TextSource text;
    QJsonArray info;
    for (int i = 0; i < records; ++i) {
        QJsonObject device;
        device.insert(QStringLiteral("UID"), QStringLiteral("DEV-%1").arg(i, 8, 10, QLatin1Char('0')));
        device.insert(QStringLiteral("SerialNumber"),
                      QStringLiteral("SN%1").arg(i * 7919 % 1000003, 10, 10, QLatin1Char('0')));
        device.insert(QStringLiteral("Name"), text.next(60));
        device.insert(QStringLiteral("Organisation"), QStringLiteral("Site %1 ").arg(i % 97) + text.next(18));
        device.insert(QStringLiteral("DeviceType"), text.next(20));
        device.insert(QStringLiteral("ConfigNumber"), text.next(16));
        device.insert(QStringLiteral("HardwareVersion"), text.next(14));
        device.insert(QStringLiteral("SoftwareVersion"), text.next(14));
        device.insert(QStringLiteral("NextPostingTime"),
                      QStringLiteral("2026-12-14T13:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
        device.insert(QStringLiteral("PostingTimeCountdown"), text.next(24));
        info.append(device);
    }
    QJsonObject envelope;
    envelope.insert(QStringLiteral("Status"), true);
    envelope.insert(QStringLiteral("Message"), QStringLiteral("Success"));
    envelope.insert(QStringLiteral("Info"), info);
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// Lets the window lay out and paint its table once, as the screen would.
void paint(QWidget& window)
{
    QCoreApplication::processEvents();
    window.findChild<QTableView*>()->viewport()->grab();
}

TableData processed(const QByteArray& bytes)
{
    GetDevicesWorker worker(nullptr, QString());
    TableData table;
    QObject::connect(&worker, &GetDevicesWorker::AllDevicesReady,
                     [&table](bool, TableData data) { table = data; });
    worker.transport()->deliverReply(200, bytes);
    return table;
}

struct Window {
    Window()
        : view(nullptr, QString(), true, QString())
    {
        view.resize(1400, 800);
        view.show();
        paint(view);
    }
    DevicesWindow view;
};

// The whole way of a reply: the worker reads it and hands the table to the list window, which shows it.
double load(Window& window, const QByteArray& bytes)
{
    GetDevicesWorker worker(nullptr, QString());
    QObject::connect(&worker, &GetDevicesWorker::AllDevicesReady, &window.view, &DisplayForm::listDataReady);
    QElapsedTimer clock;
    clock.start();
    worker.transport()->deliverReply(200, bytes);
    paint(window.view);
    return msSince(clock);
}

void measure(int records)
{
    const QByteArray bytes = deviceReply(records);
    std::fprintf(stderr, "reply of %d records: %.1f MB\n", records, bytes.size() / 1048576.0);
    {
        // One untimed pass first, so that every stage finds the allocator and the caches as a second
        // load in the running program would.
        Window warmUp;
        load(warmUp, bytes);
    }

    QElapsedTimer clock;
    clock.start();
    QJsonDocument::fromJson(bytes);
    const double parseMs = msSince(clock);

    clock.restart();
    TableData table = processed(bytes);
    const double processMs = msSince(clock);

    clock.restart();
    {
        TableDataModel model(table);
        Q_UNUSED(model);
    }
    const double modelMs = msSince(clock);

    double viewMs = 0;
    {
        Window window;
        clock.restart();
        window.view.listDataReady(true, table);
        paint(window.view);
        viewMs = msSince(clock);
    }
    table.reset();

    Window window;
    const double totalMs = load(window, bytes);

    auto* search = window.view.findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch"));
    search->setText(QStringLiteral("Site 4"));
    clock.restart();
    QTest::keyClick(search, Qt::Key_1);
    QTest::keyClick(search, Qt::Key_Return);
    paint(window.view);
    const double filterMs = msSince(clock);

    std::printf("%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%.1f\t%.1f\n", records, parseMs, processMs, modelMs,
                viewMs, totalMs, parseMs > 0 ? totalMs / parseMs : 0.0, filterMs, peakResidentMb());
    std::fflush(stdout);
}

} // namespace

int measureListSizes(const QList<int>& sizes)
{
    std::printf(
        "records\tparse_ms\tprocess_ms\tmodel_ms\tview_ms\ttotal_ms\tratio\tfilter_ms\tpeak_rss_mb\n");
    for (int records : sizes)
        measure(records);
    return 0;
}
