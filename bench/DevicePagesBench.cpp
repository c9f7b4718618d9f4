// The device delete and bulk move pages on N selected devices, served by the stand-in in this process:
// the time until the first panel shows and until every panel is filled and painted, the memory they take
// and a scroll through them. Then the swap page's
// new-device box filled from a device list reply of N * 100 devices, and its list opened once.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/devices/BulkSiteDevicesWindow.h"
#include "Frontend/devices/DeleteDevicesWindow.h"
#include "Frontend/devices/SwapDeviceWindow.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "common/ReviewRunner.h"
#include "standin/StandInServer.h"

#include <QAbstractItemView>
#include <QComboBox>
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

// The seed's devices repeated up to `count`, each copy with its own UID and serial number; the list's
// rows as the pages read them (UID, serial number).
void seedDevices(StandInServer& server, int count, QStandardItemModel& list, QModelIndexList& selected)
{
    repeatSeedRecords(server, QStringLiteral("devices"), count, [&](QJsonObject& device, int i) {
        const QString id = QStringLiteral("BENCH%1").arg(i, 7, 10, QLatin1Char('0'));
        const QString serial = QStringLiteral("SN-B%1").arg(i, 7, 10, QLatin1Char('0'));
        device.insert(QStringLiteral("DeviceID"), id);
        device.insert(QStringLiteral("SerialNumber"), serial);
        list.appendRow({new QStandardItem(id), new QStandardItem(serial)});
        selected.append(list.index(list.rowCount() - 1, 0));
    });
}

// A "/GetDevices" reply of `count` devices, the ten text values of the list each.
QByteArray deviceListReply(int count)
{
    TextSource text;
    QJsonArray devices;
    for (int i = 0; i < count; ++i) {
        devices.append(QJsonObject{
            {"UID", QStringLiteral("L%1").arg(i, 11, 10, QLatin1Char('0'))},
            {"SerialNumber", QStringLiteral("SN-%1").arg(i, 7, 10, QLatin1Char('0'))},
            {"Name", text.next(20)},
            {"Organisation", text.next(16)},
            {"DeviceType", text.next(10)},
            {"ConfigNumber", text.next(8)},
            {"HardwareVersion", text.next(6)},
            {"SoftwareVersion", text.next(6)},
            {"NextPostingTime", QStringLiteral("2025-06-10 06:15:00")},
            {"PostingTimeCountdown", QStringLiteral("00:12:31")},
        });
    }
    return envelope(devices);
}

struct PageFigures {
    // open: the page is up with every panel empty; first panel: the first one built, filled and painted;
    // built: every panel filled.
    double openMs = 0;
    double firstPanelMs = 0;
    ScrollFigures scroll;
    double builtMs = 0;
    double paintedMs = 0;
    int details = 0;
    int forms = 0;
    int widgets = 0;
    double peakMb = 0;
};

template <typename Page, typename Make>
PageFigures measurePage(StandInServer& server, QWidget& host, bool scroll, Make make)
{
    const auto detailsBefore = server.requestsTo(QStringLiteral("/GetDeviceDetail")).size();
    QElapsedTimer clock;
    clock.start();
    Page* page = make();
    page->resize(host.size());
    page->show();
    const double openMs = msSince(clock);
    QSignalSpy loaded(page->reviewRunner(), &ReviewRunner::loaded);
    auto* area = page->template findChild<QScrollArea*>();
    const double firstPanelMs = firstPanelVisible(*page, clock);
    if (page->reviewRunner()->isLoading() && !loaded.wait(600000))
        return {};
    PageFigures figures;
    figures.openMs = openMs;
    figures.firstPanelMs = firstPanelMs;
    figures.builtMs = msSince(clock);
    paintPage(*page);
    figures.paintedMs = msSince(clock);
    // Panels build their forms when they come into view: forms counts those built.
    for (const QLineEdit* uid : page->template findChildren<QLineEdit*>(QStringLiteral("edtDeviceUID")))
        figures.forms += uid->text().isEmpty() ? 0 : 1;
    figures.details = int(server.requestsTo(QStringLiteral("/GetDeviceDetail")).size() - detailsBefore);
    figures.widgets = int(page->template findChildren<QWidget*>().size());
    figures.peakMb = peakResidentMb();
    if (scroll) {
        figures.scroll = scrollThrough(area);
        figures.peakMb = qMax(figures.peakMb, figures.scroll.peakMb);
    }
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures;
}

} // namespace

int measureDevicePages(int count, bool scroll)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    SilentDialogs silent;
    Dialogs::install(&silent);
    QStandardItemModel list(0, 2);
    QModelIndexList selected;
    seedDevices(*server, count, list, selected);

    QWidget host;
    prepareHost(host);
    const double residentBefore = peakResidentMb();
    const QString email = QStringLiteral("bench@dorvik.demo");
    const QString token = server->issueToken();

    std::printf("page\tdevices\tdetails\tforms\topen_ms\tbuilt_ms\tpainted_ms\twidgets\tpeak_rss_mb\trss_"
                "before_mb\tfirst_panel_ms");
    std::printf("%s\n", scroll ? scrollColumns() : "");
    const auto print = [&](const char* name, const PageFigures& figures) {
        std::printf("%s\t%d\t%d\t%d\t%.1f\t%.1f\t%.1f\t%d\t%.1f\t%.1f\t%.1f", name, count, figures.details,
                    figures.forms, figures.openMs, figures.builtMs, figures.paintedMs, figures.widgets,
                    figures.peakMb, residentBefore, figures.firstPanelMs);
        if (scroll)
            printScroll(figures.scroll);
        std::printf("\n");
    };
    const PageFigures deletion = measurePage<DeleteDevicesWindow>(
        *server, host, scroll, [&] { return new DeleteDevicesWindow(&host, email, selected, &list, token); });
    print("delete", deletion);
    const PageFigures bulk = measurePage<BulkSiteDevicesWindow>(*server, host, scroll, [&] {
        return new BulkSiteDevicesWindow(&host, email, selected, &list, token);
    });
    print("bulk", bulk);
    std::fflush(stdout);

    // The swap page's own list request stays unanswered; the large reply is handed to its worker.
    const int listed = count * 100;
    const QByteArray reply = deviceListReply(listed);
    server->scriptNextReply(QStringLiteral("/GetDevices"), ScriptedReply{200, QByteArray(), 0, true});
    auto* swap = new SwapDeviceWindow(&host, email, QString(), token);
    swap->resize(host.size());
    swap->show();
    auto* box = swap->findChild<QComboBox*>(QStringLiteral("cbDeviceSerialNumberNew"));
    const double swapBefore = peakResidentMb();
    QElapsedTimer clock;
    clock.start();
    deliver<GetDevicesWorker>(*swap, reply);
    const double filledMs = msSince(clock);
    paintPage(*swap);
    const double paintedMs = msSince(clock);
    clock.restart();
    box->showPopup();
    QCoreApplication::processEvents();
    box->view()->grab();
    box->hidePopup();
    const double popupMs = msSince(clock);
    std::printf("swap_list\tentries\tfilled_ms\tpainted_ms\tpopup_ms\tpeak_rss_mb\trss_before_mb\n");
    std::printf("swap\t%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n", box->count(), filledMs, paintedMs, popupMs,
                peakResidentMb(), swapBefore);
    std::fflush(stdout);
    const bool complete = deletion.details == count && bulk.details == count && box->count() == listed &&
                          deletion.firstPanelMs >= 0 && bulk.firstPanelMs >= 0;
    delete swap;
    Dialogs::install(nullptr);
    return complete ? 0 : 1;
}
