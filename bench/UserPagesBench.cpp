// The user pages: replies handed to their workers directly, no dialog shown.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/BulkSitesUsersWindow.h"
#include "Frontend/users/DeleteUsersWindow.h"
#include "Frontend/users/NotificationsUserWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"
#include "common/ReviewRunner.h"
#include "standin/StandInServer.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>

#include <cstdio>

using namespace Bench;

namespace {

// Lists sites 1 to `sites` with the same parent, contact and totals, differing only in name and
// number, wrapped by envelope.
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

// Four roles with ids 1 to 4, which include the role ids 1 and 3 that userDetailReply gives each
// site.
QByteArray roleListReply()
{
    QJsonArray roles;
    for (int id = 1; id <= 4; ++id)
        roles.append(QJsonObject{{"UserRoleID", id}, {"Role", QStringLiteral("Role %1").arg(id)}});
    return envelope(roles);
}

// User u1 belongs to sites 1 to `sites`, each with roles 1 and 3; e.g. `sites`=1000 yields 1000
// memberships and 2000 role entries.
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

// The organisation name uses id % 50, so only 50 distinct names appear: band 50 names "Site 0" and
// band 51 names "Site 1".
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

// The stand-in's seed users repeated up to `count`, each copy with its own id and e-mail; the list's rows
// (id, e-mail) as the users list shows them.
void seedUsers(StandInServer& server, int count, QStandardItemModel& list)
{
    // Applied to each repeated record with its index: the id is zero-padded to five digits (i=42
    // gives bench-user-00042), and the same id and e-mail are appended as a list row, which the
    // model then owns.
    const auto vary = [&list](QJsonObject& user, int i) {
        const QString id = QStringLiteral("bench-user-%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString email = QStringLiteral("bench%1@dorvik.demo").arg(i);
        user.insert(QStringLiteral("UserID"), id);
        user.insert(QStringLiteral("Email"), email);
        list.appendRow({new QStandardItem(id), new QStandardItem(email)});
    };
    repeatSeedRecords(server, QStringLiteral("users"), count, vary, true);
}

// One column-0 index per row, used as the review pages' selection; the indexes are valid only
// while `list` keeps its rows.
QModelIndexList allRows(const QStandardItemModel& list)
{
    QModelIndexList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows.append(list.index(row, 0));
    return rows;
}

// A negative firstPanelMs or loadedMs marks a stage that was not reached; measureUserReviewPages
// checks for this before exiting with 0.
struct ReviewFigures {
    // In ms from showing the page: open (shown), the first panel built, filled and painted, every panel
    // loaded (-1 when they were not).
    double openMs = 0;
    double firstPanelMs = -1;
    double loadedMs = -1;
    // The resident memory's high-water mark, the scroll included.
    double peakMb = 0;
    // Filled only when a scroll is requested.
    ScrollFigures scroll;
};

// Opens a review page on every listed user and waits until each panel's details are in; with scroll
// then scrolls through the panels.
template <typename Page> ReviewFigures openReviewPage(Page* page, QWidget& host, bool scroll)
{
    ReviewFigures figures;
    QElapsedTimer clock;
    clock.start();
    // Sized to the host before showing so the first layout uses the final size.
    page->resize(host.size());
    page->show();
    // openMs covers only show(); the caller times construction separately and adds the two.
    figures.openMs = msSince(clock);
    // The spy records from here on, so a `loaded` emitted while waiting for the first panel is
    // already caught and the wait below is skipped.
    QSignalSpy loaded(page->reviewRunner(), &ReviewRunner::loaded);
    auto* area = page->template findChild<QScrollArea*>();
    figures.firstPanelMs = firstPanelVisible(*page, clock);
    // After 600000 ms without `loaded`, figures return with loadedMs still -1, which makes the run
    // exit with 1.
    if (loaded.isEmpty() && !loaded.wait(600000))
        return figures;
    // Painted before the time is read, so loadedMs includes the paint of the filled panels.
    paintPage(*page);
    figures.loadedMs = msSince(clock);
    figures.peakMb = peakResidentMb();
    if (scroll) {
        figures.scroll = scrollThrough(area);
        figures.peakMb = qMax(figures.peakMb, figures.scroll.peakMb);
    }
    return figures;
}

} // namespace

// Replies to page painted, for the user form (a site list and a user holding many sites) and for the user
// view (a user in many bands); then one click on the user's last site.
int measureUserPages(int sites, int userSites, int bands)
{
    // Silent dialogs cover both pages below and are removed only after both are destroyed.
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
        // Pending requests of every HttpWorker the form created are dropped, so the timed figures
        // depend on the replies handed to the workers below.
        for (HttpWorker* transport : form.findChildren<HttpWorker*>())
            transport->dropPending();
        form.resize(1400, 800);
        form.show();
        // The empty form is painted once before the clock starts, so its first paint stays out of
        // formMs.
        paintPage(form);
        QElapsedTimer clock;
        clock.start();
        // Site list, roles and user detail are delivered in this order, and all three plus the
        // repaint are timed together.
        deliver<GetOrganisationsWorker>(form, siteList);
        deliver<GetUserRolesWorker>(form, roles);
        deliver<GetUserDetailWorker>(form, detail);
        paintPage(form);
        formMs = msSince(clock);

        auto* userSitesTable = form.findChild<QTableView*>(QStringLiteral("tbUserSites"));
        clock.restart();
        // Calls the click handler directly on the last user-site row, column 1; with
        // userSites=1000 that is row 999, so userSites must be at least 1.
        form.tbUserSitesClicked(userSitesTable->model()->index(userSites - 1, 1));
        paintPage(form);
        clickMs = msSince(clock);
    }

    double viewMs = 0;
    {
        // The view is fed a user of ten sites regardless of userSites, so view_ms varies only with
        // the band count.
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
    return 0;
}

// The delete and bulk pages on `users` selected users against the stand-in in this process, and
// removing every other band of a user in `bands` bands.
int measureUserReviewPages(int users, int bands, bool scroll)
{
    // Dialogs are installed before the server starts and removed once the notifications page is
    // gone.
    SilentDialogs silent;
    Dialogs::install(&silent);
    InProcessStandIn standIn;
    if (!standIn.server()) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    QStandardItemModel list;
    // Seeds `users` server users and, in the same order, the list rows the pages are opened on.
    seedUsers(*standIn.server(), users, list);
    const QModelIndexList rows = allRows(list);
    QWidget host;
    prepareHost(host);

    QElapsedTimer clock;
    clock.start();
    // Construction is timed on its own; the printed build figure adds the show time from
    // openReviewPage.
    auto* deletePage = new DeleteUsersWindow(&host, QStringLiteral("bench@dorvik.demo"), rows, &list);
    const double deleteBuiltMs = msSince(clock);
    const ReviewFigures deletion = openReviewPage(deletePage, host, scroll);
    const double deleteRss = deletion.peakMb;
    // Deleted before the bulk page is built, so the two pages never coexist; the peaks are process
    // high-water marks, so the bulk figure includes the delete page's.
    delete deletePage;

    clock.restart();
    auto* bulkPage =
        new BulkSitesUsersWindow(&host, QStringLiteral("bench@dorvik.demo"), rows, &list, QString());
    const double bulkBuiltMs = msSince(clock);
    const ReviewFigures bulk = openReviewPage(bulkPage, host, scroll);
    const double bulkRss = bulk.peakMb;
    delete bulkPage;

    double removeMs = 0;
    int removed = 0;
    {
        NotificationsUserWindow page(nullptr, QStringLiteral("bench@dorvik.demo"), QStringLiteral("u1"));
        for (HttpWorker* transport : page.findChildren<HttpWorker*>())
            transport->dropPending();
        page.resize(1038, 756);
        page.show();
        // With --user-review N, `bands` is 4N, e.g. N=500 gives 2000 bands.
        deliver<GetUserNotificationsWorker>(page, bandsReply(bands));
        paintPage(page);
        auto* table = page.findChild<QTableView*>(QStringLiteral("tbUserNotifications"));
        QItemSelection everyOther;
        // Selects rows 0, 2, 4 and so on: bands=6 picks 3 rows and bands=7 picks 4, which is
        // (bands + 1) / 2 in both cases.
        for (int row = 0; row < bands; row += 2)
            everyOther.select(table->model()->index(row, 0), table->model()->index(row, 0));
        // The Rows flag widens each column-0 index to its whole row.
        table->selectionModel()->select(everyOther, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        clock.restart();
        page.findChild<QPushButton*>(QStringLiteral("btnUserNotificationsRemoved"))->click();
        paintPage(page);
        removeMs = msSince(clock);
        // The removed count is checked against (bands + 1) / 2 when choosing the exit code.
        removed = int(page.removedBands().size());
    }
    Dialogs::install(nullptr);

    std::printf("users\tdelete_build_ms\tdelete_loaded_ms\tdelete_rss_mb\tbulk_build_ms\tbulk_loaded_ms\t"
                "bulk_rss_mb\tbands\tremoved\tremove_ms\tpeak_rss_mb\n");
    // Build figures are construction plus show; the last column is the larger of the current peak
    // and both pages' peaks.
    std::printf("%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%d\t%d\t%.1f\t%.1f\n", users,
                deleteBuiltMs + deletion.openMs, deletion.loadedMs, deleteRss, bulkBuiltMs + bulk.openMs,
                bulk.loadedMs, bulkRss, bands, removed, removeMs,
                qMax(peakResidentMb(), qMax(deleteRss, bulkRss)));
    // Each review page's own figures, from showing it.
    std::printf("page\tusers\tfirst_panel_ms\tloaded_ms");
    // Scroll columns are added to the header only when scrolling was measured, matching
    // printScroll on each row.
    std::printf("%s\n", scroll ? scrollColumns() : "");
    // One row per review page, the delete page first.
    for (const auto& [name, figures] : {std::pair{"delete", deletion}, std::pair{"bulk", bulk}}) {
        std::printf("%s\t%d\t%.1f\t%.1f", name, users, figures.firstPanelMs, figures.loadedMs);
        if (scroll)
            printScroll(figures.scroll);
        std::printf("\n");
    }
    std::fflush(stdout);
    // Exits with 0 only when both pages loaded, both showed a first panel and exactly half the
    // bands, rounded up, were removed.
    return deletion.loadedMs >= 0 && bulk.loadedMs >= 0 && deletion.firstPanelMs >= 0 &&
                   bulk.firstPanelMs >= 0 && removed == (bands + 1) / 2
               ? 0
               : 1;
}
