// The user pages: replies handed to their workers directly, no dialog shown.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/users/AlterUsersWindow.h"
#include "Frontend/users/ViewUserWindow.h"
#include "api/workers/notifications/GetUserNotificationsWorker.h"
#include "api/workers/sites/GetOrganisationsWorker.h"
#include "api/workers/users/GetUserDetailWorker.h"
#include "api/workers/users/GetUserRolesWorker.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTableView>

#include <cstdio>

using namespace Bench;

namespace {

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

} // namespace

// Replies to page painted, for the user form (a site list and a user holding many sites) and for the user
// view (a user in many bands); then one click on the user's last site.
int measureUserPages(int sites, int userSites, int bands)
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
    return 0;
}
