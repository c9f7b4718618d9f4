// Measures the cost of a device list reply from its bytes to a table ready to paint.
//
// For each size: the bare JSON parse (the floor), the worker's reply processing into a table, the item
// model, the list window's load until the table has painted once (offscreen), the whole way from the
// reply's bytes to the painted table, one filter keystroke in the search box, and the peak resident
// memory of the process so far.
//
// With --review-bands N: opens the control band review page on N bands of every kind, served by the
// stand-in in this process, and measures the time until every panel is filled and painted.

#include "Frontend/controlbands/ControlBandPanel.h"
#include "Frontend/controlbands/RevisedControlbandWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/ApiSettings.h"
#include "api/HttpWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "common/Dialogs.h"
#include "common/TableHelpers.h"
#include "standin/Handlers.h"
#include "standin/StandInServer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cstdio>

namespace {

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

double peakResidentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double msSince(const QElapsedTimer& clock)
{
    return clock.nsecsElapsed() / 1e6;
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

// The stand-in's seed bands repeated up to `count`, each copy with its own id and title.
void seedControlBands(StandInServer& server, int count)
{
    const QJsonArray seed = server.data().value(QStringLiteral("controlBands")).toArray();
    QJsonArray bands;
    for (int i = 0; i < count; ++i) {
        QJsonObject band = seed.at(i % seed.size()).toObject();
        band.insert(QStringLiteral("ControlBandID"), 1000 + i);
        band.insert(QStringLiteral("ControlBand"),
                    QStringLiteral("Band %1 ").arg(i) + band.value(QStringLiteral("ControlBand")).toString());
        bands.append(band);
    }
    server.data().insert(QStringLiteral("controlBands"), bands);
}

int measureReviewPage(int count)
{
    const QString key = QStringLiteral("BenchKey0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTU");
    StandInServer server(key);
    if (!server.loadSeed() || server.listenOnLoopback(0) == 0) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    installStandInHandlers(server);
    seedControlBands(server, count);
    qputenv("KUMBRA_API_URL", server.baseUrl().toUtf8());
    qputenv("KUMBRA_API_KEY", key.toUtf8());
    ApiSettings::reload();

    // The list's rows as the page reads them: id, control type and title.
    QStandardItemModel list(0, 3);
    QModelIndexList selected;
    for (const QJsonValue& entry : server.data().value(QStringLiteral("controlBands")).toArray()) {
        const QJsonObject band = entry.toObject();
        list.appendRow(
            {new QStandardItem(QString::number(band.value(QStringLiteral("ControlBandID")).toInt())),
             new QStandardItem(QString::number(band.value(QStringLiteral("ControlTypeID")).toInt())),
             new QStandardItem(band.value(QStringLiteral("ControlBand")).toString())});
        selected.append(list.index(list.rowCount() - 1, 0));
    }

    const double residentBefore = peakResidentMb();
    QWidget host;
    host.resize(1300, 800);
    host.show();
    QElapsedTimer clock;
    clock.start();
    auto* page = new RevisedControlbandWindow(&host, QStringLiteral("bench@dorvik.demo"), selected, 1, &list);
    page->resize(host.size());
    page->show();
    const double openMs = msSince(clock);
    QSignalSpy built(page, &RevisedControlbandWindow::PanelsBuilt);
    if (!page->panelsBuilt() && !built.wait(600000)) {
        std::fprintf(stderr, "kumbra-bench: the review page was not built.\n");
        return 1;
    }
    const double builtMs = msSince(clock);
    QCoreApplication::processEvents();
    page->findChild<QScrollArea*>()->viewport()->grab();
    const double paintedMs = msSince(clock);
    // Each panel builds its form when it comes into view: forms counts those built.
    const int panels = int(page->findChildren<LazyControlBandPanel*>().size());
    const int forms = int(page->findChildren<QLineEdit*>(QStringLiteral("edtControlTitle")).size());

    std::printf("bands\tpanels\tforms\topen_ms\tbuilt_ms\tpainted_ms\twidgets\tpeak_rss_mb\trss_before_mb\n");
    std::printf("%d\t%d\t%d\t%.1f\t%.1f\t%.1f\t%d\t%.1f\t%.1f\n", count, panels, forms, openMs, builtMs,
                paintedMs, int(page->findChildren<QWidget*>().size()), peakResidentMb(), residentBefore);
    std::fflush(stdout);
    return panels == count ? 0 : 1;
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

QByteArray envelope(const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", info}})
        .toJson(QJsonDocument::Compact);
}

QByteArray siteListReply(int sites)
{
    QJsonArray list;
    for (int id = 1; id <= sites; ++id)
        list.append(QJsonObject{{"OrganisationID", id},
                                {"Name", QStringLiteral("Site %1").arg(id)},
                                {"Parent", "Bench Parent"},
                                {"ContactPerson", "Bench Contact"},
                                {"QLNVRNumber", QStringLiteral("QLNVR-%1").arg(id)},
                                {"TotalDevices", 3},
                                {"TotalUsers", 2}});
    return envelope(list);
}

QByteArray roleListReply()
{
    QJsonArray roles;
    for (int id = 1; id <= 4; ++id)
        roles.append(QJsonObject{{"UserRoleID", id}, {"Role", QStringLiteral("Role %1").arg(id)}});
    return envelope(roles);
}

QByteArray userDetailReply(int sites)
{
    QJsonArray organisations;
    for (int id = 1; id <= sites; ++id)
        organisations.append(
            QJsonObject{{"OrganisationID", id},
                        {"Organisation", QStringLiteral("Site %1").arg(id)},
                        {"Roles", QJsonArray{QJsonObject{{"RoleID", 1}, {"Name", "Role 1"}},
                                             QJsonObject{{"RoleID", 3}, {"Name", "Role 3"}}}}});
    const QJsonObject user{{"UserID", "u1"},
                           {"FirstName", "Bench"},
                           {"Lastname", "User"},
                           {"Email", "bench@x.invalid"},
                           {"Title", "Mr"},
                           {"ContactNumber", "0820000000"},
                           {"Organisations", organisations}};
    return envelope(QJsonObject{{"UserDetails", user}});
}

QByteArray bandsReply(int bands)
{
    TextSource text;
    QJsonArray list;
    for (int id = 1; id <= bands; ++id)
        list.append(QJsonObject{{"NotificationBandID", id},
                                {"Notification", text.next(30)},
                                {"Message", text.next(80)},
                                {"Organisation", QStringLiteral("Site %1").arg(id % 50)},
                                {"Hysteresis", 5},
                                {"Ignore", 0},
                                {"MaxNotifications", 3},
                                {"NotificationType", "E-mail"}});
    return envelope(list);
}

template <typename Worker> void deliver(QWidget& page, const QByteArray& bytes)
{
    page.findChild<Worker*>()->transport()->deliverReply(200, bytes);
}

void paintPage(QWidget& page)
{
    QCoreApplication::processEvents();
    page.grab();
}

// Replies to page painted, for the user form (a site list and a user holding many sites) and for the user
// view (a user in many bands); then one click on the user's last site.
void measureUserPages(int sites, int userSites, int bands)
{
    SilentDialogs silent;
    Dialogs::install(&silent);
    const QByteArray siteList = siteListReply(sites);
    const QByteArray roles = roleListReply();
    const QByteArray detail = userDetailReply(userSites);
    const QByteArray bandList = bandsReply(bands);

    double formMs = 0;
    double clickMs = 0;
    {
        AlterUsersWindow form(nullptr, QStringLiteral("bench@x.invalid"), true, true, QStringLiteral("u1"));
        for (HttpWorker* transport : form.findChildren<HttpWorker*>())
            transport->dropPending();
        form.resize(1400, 800);
        form.show();
        paintPage(form);
        QElapsedTimer clock;
        clock.start();
        deliver<GetOrganisationsWorker>(form, siteList);
        deliver<GetUserRolesWorker>(form, roles);
        deliver<GetUserDetailWorker>(form, detail);
        paintPage(form);
        formMs = msSince(clock);

        auto* userSitesTable = form.findChild<QTableView*>(QStringLiteral("tbUserSites"));
        clock.restart();
        form.tbUserSitesClicked(userSitesTable->model()->index(userSites - 1, 1));
        paintPage(form);
        clickMs = msSince(clock);
    }

    double viewMs = 0;
    {
        ViewUserWindow view(nullptr, QStringLiteral("u1"), QString());
        for (HttpWorker* transport : view.findChildren<HttpWorker*>())
            transport->dropPending();
        view.resize(1038, 756);
        view.show();
        paintPage(view);
        QElapsedTimer clock;
        clock.start();
        deliver<GetUserDetailWorker>(view, userDetailReply(10));
        deliver<GetUserNotificationsWorker>(view, bandList);
        paintPage(view);
        viewMs = msSince(clock);
    }
    Dialogs::install(nullptr);

    std::printf("user_form_sites\tuser_sites\tform_ms\tsite_click_ms\tview_bands\tview_ms\tpeak_rss_mb\n");
    std::printf("%d\t%d\t%.1f\t%.1f\t%d\t%.1f\t%.1f\n", sites, userSites, formMs, clickMs, bands, viewMs,
                peakResidentMb());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Measures loading, showing and filtering a list reply."));
    parser.addHelpOption();
    const QCommandLineOption recordsOption(
        QStringLiteral("records"), QStringLiteral("One reply size (default: 1000, 10000, 50000 and 100000)."),
        QStringLiteral("N"));
    parser.addOption(recordsOption);
    const QCommandLineOption reviewOption(
        QStringLiteral("review-bands"),
        QStringLiteral("Only the control band review page, on N bands (e.g. 500)."), QStringLiteral("N"));
    parser.addOption(reviewOption);
    const QCommandLineOption usersOption(QStringLiteral("users"),
                                         QStringLiteral("The user pages instead: a form with 10000 listed "
                                                        "sites and a user of 1000, a view of 1000 bands."));
    parser.addOption(usersOption);
    parser.process(app);

    if (parser.isSet(reviewOption)) {
        bool ok = false;
        const int bands = parser.value(reviewOption).toInt(&ok);
        if (!ok || bands <= 0) {
            std::fprintf(stderr, "kumbra-bench: --review-bands needs a positive number.\n");
            return 2;
        }
        return measureReviewPage(bands);
    }

    if (parser.isSet(usersOption)) {
        measureUserPages(10000, 1000, 1000);
        return 0;
    }

    QList<int> sizes{1000, 10000, 50000, 100000};
    if (parser.isSet(recordsOption)) {
        bool ok = false;
        const int records = parser.value(recordsOption).toInt(&ok);
        if (!ok || records <= 0) {
            std::fprintf(stderr, "kumbra-bench: --records needs a positive number.\n");
            return 2;
        }
        sizes = {records};
    }
    std::printf(
        "records\tparse_ms\tprocess_ms\tmodel_ms\tview_ms\ttotal_ms\tratio\tfilter_ms\tpeak_rss_mb\n");
    for (int records : sizes)
        measure(records);
    return 0;
}
