// The notification review (delete) page on N bands, served by the stand-in in this process: the time from
// opening the page until the first panel shows and until every panel is filled and shown, and a scroll
// through them.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/notifications/AlterNotificationsWindow.h"
#include "common/LazyPanel.h"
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
void seedBands(StandInServer& server, int count)
{
    repeatSeedRecords(server, QStringLiteral("notifications"), count, [](QJsonObject& band, int i) {
        band.insert(QStringLiteral("NotificationBandID"), 10000 + i);
        band.insert(QStringLiteral("Title"),
                    QStringLiteral("Band %1 ").arg(i) + band.value(QStringLiteral("Title")).toString());
    });
}

} // namespace

int measureNotificationReview(int count, bool scroll)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    seedBands(*server, count);

    // The list's rows as the page reads them: id and title.
    QStandardItemModel list(0, 2);
    QModelIndexList selected;
    listRowsOf(*server, QStringLiteral("notifications"),
               {QStringLiteral("NotificationBandID"), QStringLiteral("Title")}, list, selected);

    const double residentBefore = peakResidentMb();
    QWidget host;
    prepareHost(host);
    QElapsedTimer clock;
    clock.start();
    auto* page = new AlterNotificationsWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, 1, &list,
                                              QString());
    page->resize(host.size());
    page->show();
    QSignalSpy loaded(page, &AlterNotificationsWindow::PanelsLoaded);
    auto* area = page->findChild<QScrollArea*>();
    const double firstPanelMs = firstPanelVisible(*page, clock);
    if (!page->panelsLoaded() && loaded.isEmpty() && !loaded.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the review page did not load.\n");
        return 1;
    }
    QCoreApplication::processEvents();
    area->viewport()->grab();
    const double panelsMs = msSince(clock);
    // Each panel builds its form when it comes into view: forms counts those built, filled those filled.
    const int panels = int(page->findChildren<LazyPanel*>().size());
    int forms = 0;
    int filled = 0;
    for (const QLineEdit* title : page->findChildren<QLineEdit*>(QStringLiteral("edtNotificationTitle"))) {
        ++forms;
        filled += title->text().isEmpty() ? 0 : 1;
    }

    const int widgets = int(page->findChildren<QWidget*>().size());
    double peakMb = peakResidentMb();
    ScrollFigures walk;
    // Every form built on the way shows its band's title.
    int blank = 0;
    if (scroll) {
        walk = scrollThrough(area, [&] {
            for (const QLineEdit* title :
                 page->findChildren<QLineEdit*>(QStringLiteral("edtNotificationTitle")))
                blank += title->text().isEmpty() ? 1 : 0;
        });
        peakMb = qMax(peakMb, walk.peakMb);
    }

    std::printf("bands\tpanels\tforms\tpanels_ms\tper_panel_ms\twidgets\tpeak_rss_mb\trss_before_mb\t"
                "first_panel_ms");
    std::printf("%s\n", scroll ? scrollColumns() : "");
    std::printf("%d\t%d\t%d\t%.1f\t%.2f\t%d\t%.1f\t%.1f\t%.1f", count, panels, forms, panelsMs,
                panelsMs / qMax(1, count), widgets, peakMb, residentBefore, firstPanelMs);
    if (scroll)
        printScroll(walk);
    std::printf("\n");
    std::fflush(stdout);
    return panels == count && forms > 0 && filled == forms && blank == 0 && firstPanelMs >= 0 ? 0 : 1;
}
