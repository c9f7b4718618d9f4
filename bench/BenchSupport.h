#pragma once

#include "api/HttpWorker.h"
#include "common/Dialogs.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QJsonValue>
#include <QModelIndexList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QStandardItemModel;
class StandInServer;

// What every benchmark scenario shares: timers, the peak memory of the process, deterministic text,
// reply envelopes, a dialog seam that shows nothing, and the stand-in served in this process.
namespace Bench {

// Deterministic pseudo-random text, so that every run measures the same reply.
class TextSource
{
public:
    QString next(int length)
    {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
        QString text(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            text[i] = QLatin1Char(alphabet[(state >> 33) % (sizeof(alphabet) - 1)]);
        }
        return text;
    }

private:
    quint64 state = 0x5eed;
};

double peakResidentMb();
// The resident memory now (not its peak).
double residentMb();
// The resident memory once freed memory has gone back to the system: what is in use.
double trimmedResidentMb();
// Starts the peak again from the resident memory now (freed memory given back first), and returns it.
double resetPeakResident();
double msSince(const QElapsedTimer& clock);

// Runs the event loop, deferred deletions included as the program's own loop runs them, until done()
// holds; false when timeoutMs passed first.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 600000);

// Paints, into the window's backing store, whatever waits to be painted, as a screen would at its next
// frame: what a scroll uncovered, what a form shown or filled changed. (A repaint() of a scroll area's
// viewport would not: the area's widget is opaque and taken to be painted already.)
void paintPending();

// Pages are measured as they show in the program, under its style sheets (the application's and the main
// window's), or with setProgramStyleSheets(false) in the plain style.
void setProgramStyleSheets(bool on);
// Makes host the window a page scenario opens its page in: 1300 × 800, shown, styled as above.
void prepareHost(QWidget& host);

// Waits until the first panel of a review page is built and filled, then paints what that changed:
// the time since clock, in ms; -1 when that did not come.
double firstPanelVisible(QWidget& page, const QElapsedTimer& clock);

struct ScrollFigures {
    double ms = 0;
    // What the user waits for at one step: the median step and the 95th percentile (nearest rank), in ms.
    int steps = 0;
    double medianStepMs = 0;
    double p95StepMs = 0;
    // The resident memory's high-water mark during the scroll.
    double peakMb = 0;
};
// Scrolls an area from top to bottom as a user reading it would: half a view at a time, painting at
// each step what it uncovered (the area moves what was painted already). visit runs after each step,
// outside the step's own time.
ScrollFigures scrollThrough(QScrollArea* area, const std::function<void()>& visit = nullptr);
// The header columns of a scroll's figures (each with its leading tab), and its figures in that order.
const char* scrollColumns();
void printScroll(const ScrollFigures& figures);

// {"Status": true, "Message": "Success", "Info": info} in compact form.
QByteArray envelope(const QJsonValue& info);

// Lets a page lay out and paint itself once, as the screen would.
void paintPage(QWidget& page);

// Hands a reply straight to the first worker of the given type on a page.
template <typename Worker> void deliver(QWidget& page, const QByteArray& bytes)
{
    page.findChild<Worker*>()->transport()->deliverReply(200, bytes);
}

// The user pages: replies handed to their workers directly, no dialog shown.
class SilentDialogs : public DialogSeam
{
public:
    void critical(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    void warning(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    std::optional<QString> textInput(const QString&, const QString&) override { return std::nullopt; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return QString(); }
};

// The seed's records of a collection repeated up to `count`, `vary(copy, i)` giving each copy its own ids
// and names. The copies replace the collection, or follow the seed's own records where keepSeed is set.
void repeatSeedRecords(StandInServer& server, const QString& collection, int count,
                       const std::function<void(QJsonObject&, int)>& vary, bool keepSeed = false);

// The list's rows as a page reads them: one row per record of a collection, one cell per key (numbers
// as their integer text), every row selected by its first cell.
void listRowsOf(StandInServer& server, const QString& collection, const QStringList& keys,
                QStandardItemModel& list, QModelIndexList& selected);

// The stand-in with its seed and every handler, listening on loopback, and the client's settings
// pointing at it. server() is null when it could not start.
class InProcessStandIn
{
public:
    InProcessStandIn();
    ~InProcessStandIn();
    StandInServer* server() const { return started ? standIn.get() : nullptr; }

private:
    std::unique_ptr<StandInServer> standIn;
    bool started = false;
};

} // namespace Bench
