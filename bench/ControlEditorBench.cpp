// The control band editor's list of every notification band: the reply to the table shown, then one
// search Return over it.

#include "bench/BenchScenarios.h"
#include "bench/BenchSupport.h"

#include "Frontend/controlbands/AlterControlBandsWindow.h"
#include "api/workers/notifications/GetNotificationsWorker.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <cstdio>

using namespace Bench;

namespace {

// Builds a reply with ids from 1 to `bands`, sites "Site 0" to "Site 49" chosen by id % 50, and
// every third band disabled. A fresh TextSource gives the same texts on every run.
QByteArray notificationsReply(int bands)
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
                                {"NotificationType", "E-mail"},
                                {"FirstNotificationTime", "2025-04-03 05:00:00"},
                                {"IsEnabled", id % 3 != 0}});
    return envelope(list);
}

} // namespace

// Returns 0 only when the table shows every band and the search leaves at least one row.
int measureControlEditorNotifications(int bands)
{
    SilentDialogs silent;
    Dialogs::install(&silent);
    const QByteArray reply = notificationsReply(bands);

    double loadMs = 0;
    double searchMs = 0;
    int shown = 0;
    int found = 0;
    {
        AlterControlBandsWindow editor(nullptr, QStringLiteral("bench@x.invalid"), false, false, 0, 1,
                                       QString());
        // Requests the editor sent while it was being built are dropped, so only the delivered
        // reply fills the table.
        for (HttpWorker* transport : editor.findChildren<HttpWorker*>())
            transport->dropPending();
        editor.findChild<QStackedWidget*>(QStringLiteral("swTriggerInfo"))->setEnabled(true);
        editor.resize(1251, 723);
        editor.show();
        paintPage(editor);

        auto* table = editor.findChild<QTableView*>(QStringLiteral("tbControlNotificationsTemplate"));
        QElapsedTimer clock;
        clock.start();
        // load_ms runs from the delivery of the reply to the painting of the table.
        deliver<GetNotificationsWorker>(editor, reply);
        paintPage(editor);
        loadMs = msSince(clock);
        shown = table->model()->rowCount();

        auto* search = editor.findChild<QLineEdit*>(QStringLiteral("edtControlNotifSearch"));
        // In the reply, "Site 17" belongs to ids 17, 67, 117 and so on, so fewer than 17 bands
        // contain no such site.
        search->setText(QStringLiteral("Site 17"));
        clock.restart();
        QTest::keyClick(search, Qt::Key_Return);
        paintPage(editor);
        searchMs = msSince(clock);
        found = table->model()->rowCount();
    }
    // The dialog seam is removed only after the editor's scope has closed, so dialogs stay silent
    // while the editor is destroyed.
    Dialogs::install(nullptr);

    std::printf("notification_bands\tshown\tload_ms\tsearch_ms\tfound\tpeak_rss_mb\n");
    // peak_rss_mb is the high-water mark of the whole process, and it includes building the reply.
    std::printf("%d\t%d\t%.1f\t%.1f\t%d\t%.1f\n", bands, shown, loadMs, searchMs, found, peakResidentMb());
    std::fflush(stdout);
    return shown == bands && found > 0 ? 0 : 1;
}
