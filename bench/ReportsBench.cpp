// The report review page on N reports of M recipients each, served by the stand-in in this process: the
// time until the first panel shows and until every panel has its details, per panel, a scroll through
// every panel, and the peak memory.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/services/RevisedServicesWindow.h"
#include "common/LazyPanel.h"
#include "standin/StandInServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

using namespace Bench;

namespace {

// `recipients` users of the first site and `count` copies of the first seed report, each sent to all of
// them and with its own id and name.
void seedReports(StandInServer& server, int count, int recipients)
{
    QJsonArray users = server.data().value(QStringLiteral("users")).toArray();
    QJsonArray members;
    for (int i = 0; i < recipients; ++i) {
        const QString id = QStringLiteral("bench-user-%1").arg(i);
        users.append(QJsonObject{{QStringLiteral("UserID"), id},
                                 {QStringLiteral("FirstName"), QStringLiteral("Recipient")},
                                 {QStringLiteral("Lastname"), QString::number(i)},
                                 {QStringLiteral("Email"), id + QStringLiteral("@dorvik.demo")}});
        members.append(QJsonObject{{QStringLiteral("UserID"), id}});
    }
    server.data().insert(QStringLiteral("users"), users);

    const QJsonObject seed = server.data().value(QStringLiteral("reports")).toArray().first().toObject();
    QJsonArray reports;
    for (int i = 0; i < count; ++i) {
        QJsonObject report = seed;
        report.insert(QStringLiteral("ServiceGroupID"), 1000 + i);
        report.insert(QStringLiteral("GroupName"), QStringLiteral("Report %1").arg(i));
        report.insert(QStringLiteral("UsersInServiceGroup"), members);
        reports.append(report);
    }
    server.data().insert(QStringLiteral("reports"), reports);
}

} // namespace

int measureReportReview(int count, int recipients, bool scroll)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    seedReports(*server, count, recipients);
    SilentDialogs silent;
    Dialogs::install(&silent);

    // The list's rows as the page reads them: id and group name.
    QStandardItemModel list(0, 2);
    QModelIndexList selected;
    listRowsOf(*server, QStringLiteral("reports"),
               {QStringLiteral("ServiceGroupID"), QStringLiteral("GroupName")}, list, selected);

    QWidget host;
    prepareHost(host);
    QElapsedTimer clock;
    clock.start();
    auto* page = new RevisedServicesWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, 1, &list);
    page->resize(host.size());
    page->show();
    QSignalSpy built(page, &RevisedServicesWindow::PanelsBuilt);
    auto* area = page->findChild<QScrollArea*>();
    const double firstPanelMs = firstPanelVisible(*page, clock);
    if (!page->panelsBuilt() && built.isEmpty() && !built.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the review page was not built.\n");
        Dialogs::install(nullptr);
        return 1;
    }
    const double panelsMs = msSince(clock);
    QCoreApplication::processEvents();
    area->viewport()->grab();
    const double paintedMs = msSince(clock);
    // Each panel builds its form when it comes into view: forms counts those built so far.
    const int forms = int(page->findChildren<QTableView*>(QStringLiteral("tbReportUsers")).size());

    // Scrolled from top to bottom, every panel builds its form and shows its recipients; forms scrolled
    // far past are let go, so the panels are counted as they show.
    QSet<const QWidget*> filled;
    const auto countFilled = [&] {
        for (const QTableView* table : page->findChildren<QTableView*>(QStringLiteral("tbReportUsers"))) {
            const QWidget* panel = table;
            while (panel && !qobject_cast<const LazyPanel*>(panel))
                panel = panel->parentWidget();
            if (table->model() && table->model()->rowCount() == recipients)
                filled.insert(panel);
        }
    };
    QElapsedTimer scrolling;
    scrolling.start();
    QScrollBar* bar = area->verticalScrollBar();
    for (int value = 0;; value += qMax(1, area->viewport()->height())) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        countFilled();
        if (value >= bar->maximum())
            break;
    }
    const double scrolledMs = msSince(scrolling);
    double peakMb = peakResidentMb();
    ScrollFigures walk;
    if (scroll) {
        walk = scrollThrough(area);
        peakMb = qMax(peakMb, walk.peakMb);
    }

    std::printf("reports\trecipients\tforms_in_view\tfilled\tpanels_ms\tper_panel_ms\tpainted_ms\tscrolled_"
                "ms\tpeak_rss_mb\tfirst_panel_ms");
    std::printf("%s\n", scroll ? scrollColumns() : "");
    std::printf("%d\t%d\t%d\t%d\t%.1f\t%.2f\t%.1f\t%.1f\t%.1f\t%.1f", count, recipients, forms,
                int(filled.size()), panelsMs, panelsMs / qMax(1, count), paintedMs, scrolledMs, peakMb,
                firstPanelMs);
    if (scroll)
        printScroll(walk);
    std::printf("\n");
    std::fflush(stdout);
    Dialogs::install(nullptr);
    return int(filled.size()) == count ? 0 : 1;
}
