// The bulk edit page on N bands of one site, served by the stand-in in this process: the time from
// opening the page until every panel is answered and shown, and from the Action button (Max checked)
// until the last band's change has reached the server.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/notifications/EditBulkNotificationsWindow.h"
#include "common/LazyPanel.h"
#include "standin/StandInServer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolBox>

#include <cstdio>

using namespace Bench;

namespace {

constexpr int BenchSite = 4;
constexpr int BenchMax = 77;

class ReasonDialogs : public SilentDialogs
{
public:
    std::optional<QString> textInput(const QString&, const QString&) override
    {
        return QStringLiteral("bench");
    }
};

} // namespace

int measureNotificationBulk(int count, bool scroll)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    repeatSeedRecords(*server, QStringLiteral("notifications"), count, [](QJsonObject& band, int i) {
        band.insert(QStringLiteral("NotificationBandID"), 20000 + i);
        band.insert(QStringLiteral("OrganisationID"), BenchSite);
        band.insert(QStringLiteral("Title"),
                    QStringLiteral("Band %1 ").arg(i) + band.value(QStringLiteral("Title")).toString());
    });
    ReasonDialogs dialogs;
    Dialogs::install(&dialogs);

    QStandardItemModel list(0, 2);
    QModelIndexList selected;
    listRowsOf(*server, QStringLiteral("notifications"),
               {QStringLiteral("NotificationBandID"), QStringLiteral("Title")}, list, selected);

    QWidget host;
    prepareHost(host);
    QElapsedTimer clock;
    clock.start();
    auto* page = new EditBulkNotificationsWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, &list,
                                                 QString());
    page->resize(host.size());
    page->show();
    QSignalSpy loaded(page, &EditBulkNotificationsWindow::PanelsLoaded);
    if (!page->panelsLoaded() && !loaded.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the bulk page did not load.\n");
        Dialogs::install(nullptr);
        return 1;
    }
    QCoreApplication::processEvents();
    auto* area = page->findChild<QScrollArea*>(QStringLiteral("scrlNotificationSelected"));
    area->viewport()->grab();
    const double panelsMs = msSince(clock);
    const int panels = int(page->findChildren<LazyPanel*>().size());
    // The scroll starts the peak memory again: the peak of loading is kept.
    const double loadedPeakMb = peakResidentMb();
    ScrollFigures walk;
    if (scroll) {
        walk = scrollThrough(area);
        area->verticalScrollBar()->setValue(0);
    }

    auto* details = page->findChild<QWidget*>(QStringLiteral("pEditNotificationDetails"));
    page->findChild<QToolBox*>(QStringLiteral("tlbBulkNotifications"))->setCurrentWidget(details);
    details->findChild<QCheckBox*>(QStringLiteral("chbNotificationMax"))->setChecked(true);
    details->findChild<QSpinBox*>(QStringLiteral("sbNotificationMax"))->setValue(BenchMax);
    // The stand-in runs in this thread: the last change is timed where it arrives, and the wait runs the
    // event loop without sleeping.
    const QString editPath = QStringLiteral("/EditNotification");
    int changes = 0;
    double submitMs = 0;
    const StandInServer::Handler edit = server->handler(editPath);
    server->setHandler(editPath, [&](const RecordedRequest& request) {
        if (++changes == count)
            submitMs = msSince(clock);
        return edit(request);
    });
    QSignalSpy completed(page, &EditBulkNotificationsWindow::ActionComplete);
    clock.restart();
    page->SubmitBulkEdit();
    const bool done = completed.count() > 0 || completed.wait(600000);
    const double completeMs = msSince(clock);
    const bool allSent = changes == count;

    std::printf("bands\tpanels\tpanels_ms\tsubmit_ms\tcomplete_ms\tpeak_rss_mb%s\n",
                scroll ? scrollColumns() : "");
    std::printf("%d\t%d\t%.1f\t%.1f\t%.1f\t%.1f", count, panels, panelsMs, submitMs, completeMs,
                qMax(loadedPeakMb, peakResidentMb()));
    if (scroll)
        printScroll(walk);
    std::printf("\n");
    std::fflush(stdout);
    delete page;
    Dialogs::install(nullptr);
    return panels == count && allSent && done ? 0 : 1;
}
