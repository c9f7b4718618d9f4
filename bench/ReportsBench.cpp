// The report review page on N reports of M recipients each, served by the stand-in in this process: the
// time until every panel has its details, per panel, and the peak memory.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/services/RevisedServicesWindow.h"
#include "standin/StandInServer.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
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

int measureReportReview(int count, int recipients)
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
    host.resize(1300, 800);
    host.show();
    QElapsedTimer clock;
    clock.start();
    auto* page = new RevisedServicesWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, 1, &list);
    page->resize(host.size());
    page->show();
    QSignalSpy built(page, &RevisedServicesWindow::PanelsBuilt);
    if (!page->panelsBuilt() && !built.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the review page was not built.\n");
        Dialogs::install(nullptr);
        return 1;
    }
    const double panelsMs = msSince(clock);
    QCoreApplication::processEvents();
    auto* area = page->findChild<QScrollArea*>();
    area->viewport()->grab();
    const double paintedMs = msSince(clock);
    // Each panel builds its form when it comes into view: forms counts those built so far.
    const int forms = int(page->findChildren<QTableView*>(QStringLiteral("tbReportUsers")).size());

    // Scrolled from top to bottom, every panel builds its form and shows its recipients.
    QElapsedTimer scrolling;
    scrolling.start();
    QScrollBar* bar = area->verticalScrollBar();
    for (int value = 0;; value += qMax(1, area->viewport()->height())) {
        bar->setValue(value);
        QCoreApplication::processEvents();
        if (value >= bar->maximum())
            break;
    }
    const double scrolledMs = msSince(scrolling);
    const QList<QTableView*> tables = page->findChildren<QTableView*>(QStringLiteral("tbReportUsers"));
    int filled = 0;
    for (const QTableView* table : tables)
        filled += table->model() && table->model()->rowCount() == recipients ? 1 : 0;

    std::printf("reports\trecipients\tforms_in_view\tfilled\tpanels_ms\tper_panel_ms\tpainted_ms\tscrolled_"
                "ms\tpeak_rss_mb\n");
    std::printf("%d\t%d\t%d\t%d\t%.1f\t%.2f\t%.1f\t%.1f\t%.1f\n", count, recipients, forms, filled, panelsMs,
                panelsMs / qMax(1, count), paintedMs, scrolledMs, peakResidentMb());
    std::fflush(stdout);
    Dialogs::install(nullptr);
    return filled == count ? 0 : 1;
}
