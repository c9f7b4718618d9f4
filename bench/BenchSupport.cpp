#include "bench/BenchSupport.h"

#include "api/ApiSettings.h"
#include "standin/Handlers.h"
#include "standin/StandInServer.h"

#include "common/LazyPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace Bench {

double peakResidentMb()
{
    // VmHWM is given in kB, so dividing by 1024 gives MB; for example, "VmHWM:  204800 kB" reads
    // as 200. This returns 0 when the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double residentMb()
{
    // The second field of statm is the resident size in pages; for example, 51200 pages of 4096
    // bytes make 200 MB. This returns 0 when the file cannot be read.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() < 2 ? 0 : fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

double trimmedResidentMb()
{
    // Hands freed heap memory back to the system first, so the resident figure counts only what is
    // in use.
    malloc_trim(0);
    return residentMb();
}

double resetPeakResident()
{
    const double now = trimmedResidentMb();
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
    return now;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait now and then, so that the deadline is seen when nothing else happens.
    QTimer wake;
    // Every 50 ms a timer event arrives, so the blocking wait below always returns in time to
    // check the deadline.
    wake.start(50);
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // deleteLater calls are carried out here as well, because a processEvents call alone may
        // leave them pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

namespace {

bool programStyleSheets = true;

QString styleSheet(const QString& path, bool latin1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray bytes = file.readAll();
    return latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

} // namespace

void setProgramStyleSheets(bool on)
{
    programStyleSheets = on;
}

void prepareHost(QWidget& host)
{
    if (programStyleSheets) {
        // Read as main() and the main window read them.
        qApp->setStyleSheet(styleSheet(QStringLiteral(":/main.qss"), true));
        host.setStyleSheet(styleSheet(QStringLiteral(":/Frontend/MainWindow/mainwindows.qss"), false));
    }
    host.resize(1300, 800);
    host.show();
}

void paintPending()
{
    // Posted events go first so that the updates they raise are queued, and then the UpdateRequest
    // events paint them.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

double firstPanelVisible(QWidget& page, const QElapsedTimer& clock)
{
    // A QPointer turns null if the panel is deleted during the wait, and then the panel is looked
    // up again.
    QPointer<LazyPanel> first;
    const bool shown = waitUntil([&] {
        if (!first)
            first = page.findChild<LazyPanel*>();
        return first && first->isMaterialized() && first->isFilled();
    });
    if (!shown)
        return -1;
    paintPending();
    return msSince(clock);
}

ScrollFigures scrollThrough(QScrollArea* area, const std::function<void()>& visit)
{
    ScrollFigures figures;
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(0);
    QCoreApplication::processEvents();
    // The peak is reset after the move to the top, so scrollPeakMb covers only the walk.
    resetPeakResident();
    std::vector<double> steps;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer step;
    // Each step moves half a viewport, and at least 1 pixel. setValue clamps to the maximum, and
    // the loop ends after the step that reaches it, so it always records at least one step.
    for (int value = 0;; value += qMax(1, area->viewport()->height() / 2)) {
        step.start();
        bar->setValue(value);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        paintPending();
        steps.push_back(msSince(step));
        if (visit)
            visit();
        if (value >= bar->maximum())
            break;
    }
    figures.ms = msSince(clock);
    figures.peakMb = peakResidentMb();
    std::sort(steps.begin(), steps.end());
    const size_t count = steps.size();
    figures.steps = int(count);
    // With 4 steps, the median is the mean of the second and third smallest.
    figures.medianStepMs = count % 2 ? steps[count / 2] : (steps[count / 2 - 1] + steps[count / 2]) / 2;
    // Nearest rank: with 20 steps the index is (1900 + 99) / 100 - 1 = 18, the 19th smallest.
    figures.p95StepMs = steps[(95 * count + 99) / 100 - 1];
    return figures;
}

const char* scrollColumns()
{
    return "\tscroll_ms\tscroll_steps\tscroll_step_median_ms\tscroll_step_p95_ms\tscroll_peak_rss_mb";
}

void printScroll(const ScrollFigures& figures)
{
    std::printf("\t%.1f\t%d\t%.2f\t%.2f\t%.1f", figures.ms, figures.steps, figures.medianStepMs,
                figures.p95StepMs, figures.peakMb);
}

double msSince(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
}

QByteArray envelope(const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", info}})
        .toJson(QJsonDocument::Compact);
}

void paintPage(QWidget& page)
{
    QCoreApplication::processEvents();
    // grab renders the whole widget into a pixmap, which forces it to paint after the layout has
    // settled.
    page.grab();
}

void repeatSeedRecords(StandInServer& server, const QString& collection, int count,
                       const std::function<void(QJsonObject&, int)>& vary, bool keepSeed)
{
    const QJsonArray seed = server.data().value(collection).toArray();
    // An empty seed gives no copies, so the collection becomes empty, or stays as the seed when
    // keepSeed is set.
    QJsonArray records = keepSeed ? seed : QJsonArray();
    for (int i = 0; i < count && !seed.isEmpty(); ++i) {
        // The copies cycle through the seed: with 3 seed records and a count of 7, they copy
        // records 0, 1, 2, 0, 1, 2, 0.
        QJsonObject record = seed.at(i % seed.size()).toObject();
        vary(record, i);
        records.append(record);
    }
    server.data().insert(collection, records);
}

void listRowsOf(StandInServer& server, const QString& collection, const QStringList& keys,
                QStandardItemModel& list, QModelIndexList& selected)
{
    for (const QJsonValue& entry : server.data().value(collection).toArray()) {
        const QJsonObject record = entry.toObject();
        QList<QStandardItem*> row;
        for (const QString& key : keys) {
            const QJsonValue value = record.value(key);
            row.append(
                new QStandardItem(value.isDouble() ? QString::number(value.toInt()) : value.toString()));
        }
        list.appendRow(row);
        selected.append(list.index(list.rowCount() - 1, 0));
    }
}

InProcessStandIn::InProcessStandIn()
{
    const QString key = QStringLiteral("BenchKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU");
    standIn = std::make_unique<StandInServer>(key);
    // Port 0 lets the system choose a free port. A return of 0 counts as failure, and then started
    // stays false.
    if (!standIn->loadSeed() || standIn->listenOnLoopback(0) == 0)
        return;
    installStandInHandlers(*standIn);
    // The URL and key are set before ApiSettings::reload, which makes the client use them.
    qputenv("KUMBRA_API_URL", standIn->baseUrl().toUtf8());
    qputenv("KUMBRA_API_KEY", key.toUtf8());
    ApiSettings::reload();
    started = true;
}

InProcessStandIn::~InProcessStandIn() = default;

} // namespace Bench
