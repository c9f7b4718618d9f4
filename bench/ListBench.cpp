// The cost of a device list reply from its bytes to a table ready to paint.
//
// For each size: the bare JSON parse (the floor), the worker's reply processing into a table, the item
// model, the list window's load until the table has painted once (offscreen), the whole way from the
// reply's bytes to the painted table, one filter keystroke in the search box, and the peak resident
// memory of the process since the reply was made up. Then paired rounds of parse, load and filter, whose
// spread shows how far a single figure can be trusted, the first load of a fresh process, which no
// warm-up helps, with that process's peak over the load, and what a list window leaves behind once closed.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/devices/DevicesWindow.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "common/TableHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryFile>
#include <QTest>

#include <algorithm>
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

// Lets the window lay out and paint its table once, as the screen would: into the window's own backing
// store, which lives as long as the window (a grab would paint into a new pixmap each time, whose fresh
// pages cost more than the painting).
void paint(QWidget& window)
{
    QCoreApplication::processEvents();
    window.findChild<QTableView*>()->viewport()->repaint();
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

// The filter: one more character and Return in the search box, until the table has painted.
double filter(Window& window)
{
    auto* search = window.view.findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch"));
    search->setText(QStringLiteral("Site 4"));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(search, Qt::Key_1);
    QTest::keyClick(search, Qt::Key_Return);
    paint(window.view);
    return msSince(clock);
}

struct Round {
    double parseMs = 0;
    double loadMs = 0;
    double filterMs = 0;
    // What the loaded list holds on to: the resident memory after the load less before it, each taken
    // once freed memory has gone back to the system.
    double riseMb = 0;
};

// One paired round: the bare parse of the reply, then the load into a fresh window and its filter.
Round round(const QByteArray& bytes)
{
    Round figures;
    QElapsedTimer clock;
    clock.start();
    QJsonDocument::fromJson(bytes);
    figures.parseMs = msSince(clock);
    Window window;
    const double before = trimmedResidentMb();
    figures.loadMs = load(window, bytes);
    figures.riseMb = trimmedResidentMb() - before;
    figures.filterMs = filter(window);
    return figures;
}

// What a closed list page leaves behind: the resident memory after ten loads of the reply into one list
// window and the window closed, less the resident memory before it opened. A window is shown and closed
// once first, so that what the first window of a process sets up for good (fonts, the style, code paged
// in) is not counted.
double heldAfterClosing(const QByteArray& bytes)
{
    {
        Window empty;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double before = trimmedResidentMb();
    {
        Window window;
        for (int i = 0; i < 10; ++i)
            load(window, bytes);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return trimmedResidentMb() - before;
}

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

Spread spreadOf(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    const double median =
        values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
    return {values.first(), median, values.last()};
}

struct FirstRound {
    double parseMs = -1;
    double loadMs = -1;
    // The resident memory high-water of the fresh process over its load: what the program needs at most
    // to show the list (the program itself, the reply's bytes and the loaded list).
    double peakMb = -1;
};

// The first round of a fresh process: this program started again on the same reply, read from a file
// so that nothing in the child parses JSON before the timed parse.
FirstRound firstRoundOf(const QByteArray& bytes)
{
    FirstRound figures;
    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return figures;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-round"), file.fileName()});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return figures;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 4 && fields.first() == "first_round") {
            figures.parseMs = fields.at(1).toDouble();
            figures.loadMs = fields.at(2).toDouble();
            figures.peakMb = fields.at(3).toDouble();
        }
    }
    return figures;
}

void measure(int records, int rounds)
{
    const QByteArray bytes = deviceReply(records);
    // Making up the reply is the benchmark's own work, and its documents outweigh anything measured: the
    // peak counts from here on.
    resetPeakResident();
    const double replyMb = bytes.size() / 1048576.0;
    std::fprintf(stderr, "reply of %d records: %.1f MB\n", records, replyMb);
    const FirstRound first = firstRoundOf(bytes);
    // Before any list is loaded in this process: a load leaves the reader's buffers behind, and the
    // warm-up's window would leave its own traces.
    const double closedHeldMb = heldAfterClosing(bytes);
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

    double totalMs = 0;
    double filterMs = 0;
    {
        Window window;
        totalMs = load(window, bytes);
        filterMs = filter(window);
    }

    QList<double> parses, loads, filters, ratios, rises;
    for (int i = 0; i < rounds; ++i) {
        const Round figures = round(bytes);
        parses.append(figures.parseMs);
        loads.append(figures.loadMs);
        filters.append(figures.filterMs);
        ratios.append(figures.parseMs > 0 ? figures.loadMs / figures.parseMs : 0.0);
        rises.append(figures.riseMb);
    }
    const Spread parse = spreadOf(parses);
    const Spread loaded = spreadOf(loads);
    const Spread filtered = spreadOf(filters);
    const Spread ratio = spreadOf(ratios);

    std::printf("%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%.1f\t%.1f", records, parseMs, processMs, modelMs,
                viewMs, totalMs, parseMs > 0 ? totalMs / parseMs : 0.0, filterMs, peakResidentMb());
    std::printf("\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.2f\t%.2f\t%.2f\t%.1f\t%."
                "2f\t%.1f\t%.1f\t%.1f\n",
                replyMb, parse.min, parse.median, parse.max, loaded.min, loaded.median, loaded.max,
                filtered.min, filtered.median, filtered.max, ratio.min, ratio.median, ratio.max, first.loadMs,
                first.parseMs > 0 ? first.loadMs / first.parseMs : 0.0, spreadOf(rises).median, first.peakMb,
                closedHeldMb);
    std::fflush(stdout);
}

} // namespace

int measureListSizes(const QList<int>& sizes, int rounds)
{
    // ratio: total to parse of the single pass; ratio_*: load to parse of the same round, over the
    // paired rounds; first_load_*: the first round of a fresh process; load_rise_mb: the median round's
    // resident memory held by the loaded list; first_peak_rss_mb: the resident high-water of a fresh
    // process over its first load; closed_held_mb: the resident memory still held after the list was
    // loaded ten times into one window and the window closed, less before it opened. Resident memory
    // (/proc/self/statm) is read after malloc_trim(0), so that it counts what the process holds rather
    // than freed memory the allocator has yet to give back; mallinfo2's in-use bytes would count the
    // untouched part of large allocations (the reader's buffers are reserved for the largest reply) and
    // miss memory outside malloc.
    std::printf(
        "records\tparse_ms\tprocess_ms\tmodel_ms\tview_ms\ttotal_ms\tratio\tfilter_ms\tpeak_rss_mb"
        "\treply_mb\tparse_min_ms\tparse_median_ms\tparse_max_ms\tload_min_ms\tload_median_ms\t"
        "load_max_ms\tfilter_min_ms\tfilter_median_ms\tfilter_max_ms\tratio_min\tratio_median\t"
        "ratio_max\tfirst_load_ms\tfirst_load_ratio\tload_rise_mb\tfirst_peak_rss_mb\tclosed_held_mb\n");
    for (int records : sizes)
        measure(records, rounds);
    return 0;
}

int measureFirstRound(const QString& replyFile)
{
    QFile file(replyFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    file.close();
    QElapsedTimer clock;
    clock.start();
    QJsonDocument::fromJson(bytes);
    const double parseMs = msSince(clock);
    // The parse is the floor's, not the program's: the peak counts from the load on.
    resetPeakResident();
    Window window;
    const double loadMs = load(window, bytes);
    std::printf("first_round\t%.3f\t%.3f\t%.1f\n", parseMs, loadMs, peakResidentMb());
    std::fflush(stdout);
    return 0;
}
