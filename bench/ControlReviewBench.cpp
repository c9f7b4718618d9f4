// The control band review page on N bands of every kind, served by the stand-in in this process: the time
// until the first panel shows and until every panel is filled and painted, and a scroll through them.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/controlbands/ControlBandPanel.h"
#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "standin/StandInServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <cstdio>

using namespace Bench;

namespace {

// The stand-in's seed bands repeated up to `count`, each copy with its own id and title.
void seedControlBands(StandInServer& server, int count)
{
    repeatSeedRecords(server, QStringLiteral("controlBands"), count, [](QJsonObject& band, int i) {
        band.insert(QStringLiteral("ControlBandID"), 1000 + i);
        band.insert(QStringLiteral("ControlBand"),
                    QStringLiteral("Band %1 ").arg(i) + band.value(QStringLiteral("ControlBand")).toString());
    });
}

} // namespace

int measureReviewPage(int count, bool scroll)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    seedControlBands(*server, count);

    // The list's rows as the page reads them: id, control type and title.
    QStandardItemModel list(0, 3);
    QModelIndexList selected;
    listRowsOf(
        *server, QStringLiteral("controlBands"),
        {QStringLiteral("ControlBandID"), QStringLiteral("ControlTypeID"), QStringLiteral("ControlBand")},
        list, selected);

    const double residentBefore = peakResidentMb();
    QWidget host;
    prepareHost(host);
    QElapsedTimer clock;
    clock.start();
    auto* page = new RevisedControlbandWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, 1, &list);
    page->resize(host.size());
    page->show();
    const double openMs = msSince(clock);
    QSignalSpy built(page, &RevisedControlbandWindow::PanelsBuilt);
    auto* area = page->findChild<QScrollArea*>();
    const double firstPanelMs = firstPanelVisible(*page, clock);
    if (!page->panelsBuilt() && built.isEmpty() && !built.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the review page was not built.\n");
        return 1;
    }
    const double builtMs = msSince(clock);
    QCoreApplication::processEvents();
    area->viewport()->grab();
    const double paintedMs = msSince(clock);
    // Each panel builds its form when it comes into view: forms counts those built.
    const int panels = int(page->findChildren<LazyControlBandPanel*>().size());
    const int forms = int(page->findChildren<QLineEdit*>(QStringLiteral("edtControlTitle")).size());
    const int widgets = int(page->findChildren<QWidget*>().size());
    double peakMb = peakResidentMb();
    ScrollFigures walk;
    if (scroll) {
        walk = scrollThrough(area);
        peakMb = qMax(peakMb, walk.peakMb);
    }

    std::printf("bands\tpanels\tforms\topen_ms\tbuilt_ms\tpainted_ms\twidgets\tpeak_rss_mb\trss_before_mb\t"
                "first_panel_ms");
    std::printf("%s\n", scroll ? scrollColumns() : "");
    std::printf("%d\t%d\t%d\t%.1f\t%.1f\t%.1f\t%d\t%.1f\t%.1f\t%.1f", count, panels, forms, openMs, builtMs,
                paintedMs, widgets, peakMb, residentBefore, firstPanelMs);
    if (scroll)
        printScroll(walk);
    std::printf("\n");
    std::fflush(stdout);
    return panels == count && firstPanelMs >= 0 ? 0 : 1;
}
