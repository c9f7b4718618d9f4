// The report editor on a report of many tree items and a site of many users, served by the stand-in in
// this process: page opened to tree filled and recipients selected, and Action to the edit body sent.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/services/AlterServicesWindow.h"
#include "standin/StandInServer.h"
#include "ui_AlterServicesWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

#include <cstdio>

using namespace Bench;

namespace {

// The edit's reason question answered, every other dialog silent.
class ReasonDialogs : public SilentDialogs
{
public:
    // Answers every text prompt with the fixed text "bench" and ignores the prompt and its
    // default, so the edit's reason question never waits on a person.
    std::optional<QString> textInput(const QString&, const QString&) override
    {
        return QStringLiteral("bench");
    }
};

// `users` users of the first report's site, `recipients` of them its recipients, and its content
// replaced by attachments of twenty items each (attachment, a bot with eight parameters, a data plot
// with nine parameters) up to `items` tree items.
int seedReport(StandInServer& server, int items, int users, int recipients)
{
    // QJsonArray and QJsonObject are value types, so edits to these locals reach the server data
    // only when written back by the insert calls below; the seed data must hold at least one
    // report for first() to be used.
    QJsonArray reports = server.data().value(QStringLiteral("reports")).toArray();
    QJsonObject report = reports.first().toObject();
    // Every generated user gets a membership with role 1 in this site, which makes them selectable
    // users of the report's site.
    const int site = report.value(QStringLiteral("OrganisationID")).toInt();
    QJsonArray userList = server.data().value(QStringLiteral("users")).toArray();
    QJsonArray members;
    // Ids run bench-user-0 upward; with users=5000 and recipients=1000, ids 0 to 999 become
    // recipients and the remaining 4000 are only site users.
    for (int i = 0; i < users; ++i) {
        const QString id = QStringLiteral("bench-user-%1").arg(i);
        userList.append(
            QJsonObject{{QStringLiteral("UserID"), id},
                        {QStringLiteral("FirstName"), QStringLiteral("User")},
                        {QStringLiteral("Lastname"), QString::number(i)},
                        {QStringLiteral("Email"), id + QStringLiteral("@dorvik.demo")},
                        {QStringLiteral("Organisations"),
                         QJsonArray{QJsonObject{{QStringLiteral("OrganisationID"), site},
                                                {QStringLiteral("Roles"),
                                                 QJsonArray{QJsonObject{{QStringLiteral("RoleID"), 1}}}}}}}});
        // Only the first `recipients` users become members, so recipients must not exceed users or
        // the load wait on `selected() >= recipients` can only end by timeout.
        if (i < recipients)
            members.append(QJsonObject{{QStringLiteral("UserID"), id}});
    }
    // Written back because userList is a copy of the server's array.
    server.data().insert(QStringLiteral("users"), userList);

    QJsonArray services;
    // The condition `a * 20 < items` rounds up: items=2000 gives attachments 0 to 99, and
    // items=2001 gives 101 attachments.
    for (int a = 0; a * 20 < items; ++a) {
        QJsonArray botParameters;
        for (int p = 0; p < 8; ++p)
            botParameters.append(
                QJsonObject{{QStringLiteral("ParameterCode"), QStringLiteral("P%1").arg(p)},
                            {QStringLiteral("Parameter"), QStringLiteral("Parameter %1").arg(p)},
                            {QStringLiteral("Value"), QString::number(p)},
                            {QStringLiteral("UnitOfMeasurementID"), 0}});
        QJsonArray plotParameters;
        for (int p = 0; p < 9; ++p)
            plotParameters.append(QJsonObject{{QStringLiteral("ParameterID"), 1001}});
        // Ids are offset by the attachment index so each is distinct, e.g. attachment 3 gets
        // ServiceID 5003, BotsInServiceID 90003, DataPlotID 70003 and DataPlotsInServiceID 80003.
        services.append(QJsonObject{
            {QStringLiteral("ServiceID"), 5000 + a},
            {QStringLiteral("ServiceName"), QStringLiteral("Attachment %1").arg(a)},
            {QStringLiteral("Bots"),
             QJsonArray{QJsonObject{{QStringLiteral("BotID"), 1},
                                    {QStringLiteral("BotName"), QStringLiteral("Bot")},
                                    {QStringLiteral("BotsInServiceID"), 90000 + a},
                                    {QStringLiteral("BotInputParameters"), botParameters}}}},
            {QStringLiteral("DataPlots"),
             QJsonArray{QJsonObject{{QStringLiteral("DataPlotID"), 70000 + a},
                                    {QStringLiteral("DataPlotName"), QStringLiteral("Plot %1").arg(a)},
                                    {QStringLiteral("DataPlotsInServiceID"), 80000 + a},
                                    {QStringLiteral("DataPlotParameters"), plotParameters}}}}});
    }
    // Replaces the report's services and recipients outright, so nothing of the seed report's own
    // content or recipients remains.
    report.insert(QStringLiteral("Services"), services);
    report.insert(QStringLiteral("UsersInServiceGroup"), members);
    // The nested copy goes back into the reports array first, then that array into the server
    // data; skipping either step leaves the server unchanged.
    reports.replace(0, report);
    server.data().insert(QStringLiteral("reports"), reports);
    // The ServiceGroupID is the id the editor page is opened on.
    return report.value(QStringLiteral("ServiceGroupID")).toInt();
}

// Polls `done` and runs queued events in slices of up to 10 ms between checks so replies and
// signals can arrive; returns true at once if `done` already holds, and false after 600000 ms.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        if (limit.elapsed() > 600000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

// Returns 1 when the server cannot start, the page does not load or the submit is not seen, and 0
// after printing a header and one tab-separated row.
int measureReportEditor(int items, int users, int recipients)
{
    InProcessStandIn standIn;
    StandInServer* server = standIn.server();
    if (!server) {
        std::fprintf(stderr, "kumbra-bench: the stand-in could not start.\n");
        return 1;
    }
    const int id = seedReport(*server, items, users, recipients);
    ReasonDialogs dialogs;
    // Installed before the page exists so every dialog raised during load and submit goes through
    // ReasonDialogs; it is removed again before each return that follows.
    Dialogs::install(&dialogs);

    QElapsedTimer clock;
    // The load time includes constructing the page as well as waiting for its replies.
    clock.start();
    AlterServicesWindow page(nullptr, QStringLiteral("bench@dorvik.demo"), true, false, id,
                             server->issueToken());
    page.resize(1300, 800);
    page.show();
    Ui::AlterServicesWindow& form = page.form();
    // Returns 0 while the recipient table has no selection model yet, so it can be polled from the
    // moment the page is shown.
    auto selected = [&form] {
        return form.tbReportUsers->selectionModel()
                   ? int(form.tbReportUsers->selectionModel()->selectedRows().size())
                   : 0;
    };
    // Load counts as done only when the tree has a top-level item and at least `recipients` rows
    // are selected.
    const bool loaded =
        waitFor([&] { return form.twReportsSummary->topLevelItemCount() > 0 && selected() >= recipients; });
    const double loadMs = msSince(clock);
    int treeItems = 0;
    // The iterator visits every descendant, so this counts tree items at every depth, not only
    // top-level ones.
    for (QTreeWidgetItemIterator it(form.twReportsSummary); *it; ++it)
        ++treeItems;

    // Counting /EditReport requests beforehand means only a request made by this submit counts as
    // sent.
    const qsizetype before = server->requestsTo(QStringLiteral("/EditReport")).size();
    clock.restart();
    page.SubmitReport();
    // When loading failed, the submit wait is skipped and `sent` is false.
    const bool sent =
        loaded && waitFor([&] { return server->requestsTo(QStringLiteral("/EditReport")).size() > before; });
    const double submitMs = msSince(clock);
    Dialogs::install(nullptr);
    // The message names the stage that failed: "load" when loading did not finish, otherwise
    // "submit".
    if (!loaded || !sent) {
        std::fprintf(stderr, "kumbra-bench: the report editor did not %s.\n", loaded ? "submit" : "load");
        return 1;
    }
    std::printf("tree_items\tusers\trecipients\tselected\tload_ms\tsubmit_ms\tpeak_rss_mb\n");
    // The selection count is read again after the submit, so it reports the selection as it then
    // stands.
    std::printf("%d\t%d\t%d\t%d\t%.1f\t%.1f\t%.1f\n", treeItems, users, recipients, selected(), loadMs,
                submitMs, peakResidentMb());
    return 0;
}
