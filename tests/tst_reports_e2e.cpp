/*
 * Runs the report list in ServicesWindow and the review page it opens for delete and
 * enable/disable, end to end, against a StandInServer loaded with seeded records. Before each
 * test, init reloads the seed, installs the service handlers, clears recorded requests, builds a
 * new window and waits until the list shows every seeded report. ScriptedDialogs records each
 * dialog shown and supplies the queued answer to the next reason prompt, and toasts are held for
 * the whole run so their texts can be read. Helpers edit or remove seeded reports, script one
 * reply per path and install a delete handler that refuses one id. Each test then selects rows,
 * opens the page, presses Action and compares the requests, dialogs, toasts and the refreshed
 * list.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/services/RevisedServicesWindow.h"
#include "Frontend/services/ServicesWindow.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// The window is built with this email, and delete requests are checked to carry it back.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");
const QString DetailPath = QStringLiteral("/GetReportDetails");
const QString DeletePath = QStringLiteral("/DeleteReport");
const QString FlipPath = QStringLiteral("/EnableDisableReports");
// Toasts join the report's group name, a colon and a space in front of this text.
const QString Deleted = QStringLiteral("Report(s) deleted successfully.");

// Returns a QJsonArray by value, so edits to it reach the server only when written back, as
// changeReport does.
QJsonArray reports(StandInServer& server)
{
    return SeedRecords::collection(server.data(), QStringLiteral("reports"));
}

// Returns an empty object when no report has that ServiceGroupID. The refusing delete handler
// relies on that to answer with code 3.
QJsonObject report(StandInServer& server, int id)
{
    return SeedRecords::find(server.data(), QStringLiteral("reports"), QStringLiteral("ServiceGroupID"), id);
}

// Changes the first report whose ServiceGroupID equals id: QJsonValue::Undefined removes the
// report, and any other value is stored under key. If no report matches, the array is written back
// unchanged. The whole array is reinserted because the copy is detached from the server's data.
void changeReport(StandInServer& server, int id, const QString& key, const QJsonValue& value)
{
    QJsonArray list = reports(server);
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject entry = list.at(i).toObject();
        if (entry.value(QStringLiteral("ServiceGroupID")).toInt() == id) {
            // Removal ignores key, so callers pass an empty QString.
            if (value.isUndefined()) {
                list.removeAt(i);
            } else {
                entry.insert(key, value);
                list.replace(i, entry);
            }
            // Stops at the first match. After removeAt, index i would already point at the next
            // report.
            break;
        }
    }
    server.data().insert(QStringLiteral("reports"), list);
}

// A delete that the server refuses for one report (result code 1) and performs for the others.
void refuseDeleteOf(StandInServer& server, int refused)
{
    // The handler captures server by reference, so it must not outlive the fixture. Example:
    // refusing 42 and deleting 41, 42 and 43 returns code 0, then 1, then 0; only 41 and 43 leave
    // the data. An id that was already removed gets code 3.
    server.setHandler(DeletePath, [&server, refused](const RecordedRequest& request) {
        const int id = request.json().value(QStringLiteral("ServiceGroupID")).toInt();
        if (id == refused)
            return SeedRecords::resultReply(1);
        if (report(server, id).isEmpty())
            return SeedRecords::resultReply(3);
        changeReport(server, id, QString(), QJsonValue::Undefined);
        return SeedRecords::resultReply(0);
    });
}

// Keeps the order the requests were recorded in, so tests can check the sending order and repeats.
QList<int> idsOf(const QList<RecordedRequest>& requests)
{
    QList<int> ids;
    for (const RecordedRequest& request : requests)
        ids.append(request.json().value(QStringLiteral("ServiceGroupID")).toInt());
    return ids;
}

// Each review panel builds its own copy of the form, so one object name yields one widget per
// built panel. The tests index the result by panel position.
template <typename T> QList<T*> panelWidgets(QWidget* page, const char* name)
{
    return page->findChildren<T*>(QLatin1String(name));
}

} // namespace

class TestReportsEndToEnd : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole run. It provides the server and the token the window is built
    // with.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ServicesWindow> window;

    StandInServer& server() { return standIn->server(); }
    // These accessors look the widgets up again on every call. page() returns null once the review
    // page has been destroyed, which tests use to see that it closed.
    QTableView* list() const { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    QStackedWidget* stack() const { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    QPushButton* action() const { return button(window.get(), "btnDisplayFormAction"); }
    RevisedServicesWindow* page() const { return window->findChild<RevisedServicesWindow*>(); }

    // Waits until the model exists and has one row per seeded report, because the list loads
    // asynchronously.
    void loadList()
    {
        window->refresh();
        QTRY_VERIFY(list()->model() && list()->model()->rowCount() == reports(server()).size());
    }

    // Scans column 0 for the id and returns -1 when it is absent. Tests use -1 to check that a
    // report left the list.
    int rowOf(int id) const
    {
        for (int row = 0; row < list()->model()->rowCount(); ++row) {
            if (list()->model()->index(row, 0).data().toInt() == id)
                return row;
        }
        return -1;
    }

    // Finds the column by its header title and returns an empty string when there is no such
    // header. For an absent id, rowOf gives -1, so the index is invalid and the data is empty.
    QString cell(int id, const QString& title) const
    {
        const QAbstractItemModel* model = list()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerData(column, Qt::Horizontal).toString() == title)
                return model->index(rowOf(id), column).data().toString();
        }
        return QString();
    }

    // Clearing first makes the selection exactly these ids. Rows are added in the order given, and
    // the tests expect panels and requests in that order.
    void select(const QList<int>& ids)
    {
        list()->clearSelection();
        for (int id : ids) {
            const int row = rowOf(id);
            // The failure message carries the id that is not in the list.
            QVERIFY2(row >= 0, qPrintable(QString::number(id)));
            list()->selectionModel()->select(list()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Opens the review page from its button and waits until every panel has had its answer.
    void open(const char* buttonName, int panels)
    {
        // Waits in turn for the page to be current, its panels built and no requests outstanding.
        // It then scrolls through so that panels outside the view build their forms. Only then can
        // it count one group name edit per panel.
        QTest::mouseClick(button(window.get(), buttonName), Qt::LeftButton);
        QTRY_VERIFY(page() && stack()->currentWidget() == page());
        QTRY_VERIFY(page()->panelsBuilt());
        QTRY_COMPARE(requestsOut(page()), 0);
        scrollThrough(page());
        QCOMPARE(panelWidgets<QLineEdit>(page(), "edtReportGroupName").size(), panels);
    }

    // The answer is queued before the click because the reason prompt appears during the click. An
    // empty QString gives an empty reason, and a null QVariant cancels.
    void pressAction(const QVariant& reason)
    {
        dialogs->answer(reason);
        QTest::mouseClick(action(), Qt::LeftButton);
    }

private slots:
    // One fixture serves every test. Toasts stay held until cleanupTestCase releases them.
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        releaseToasts();
        standIn.reset();
    }
    // The seed is reloaded before the handlers are installed so that each test starts from the
    // same data. Clearing requests limits the counts to this test.
    void init()
    {
        QVERIFY(server().loadSeed());
        installServiceHandlers(server());
        server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<ServicesWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1300, 800);
        window->show();
        loadList();
    }
    // Each test must leave no toast undismissed and no override cursor set.
    void cleanup()
    {
        window.reset();
        dialogs.reset();
        QVERIFY(toastsDismissed());
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void panelsShowEachReportInSelectionOrder()
    {
        // Giving report 49 frequency type 3 makes the third panel show its third box checked.
        changeReport(server(), 49, QStringLiteral("FrequencyTypeID"), 3);
        select({43, 41, 49});
        server().clearRequests();
        // Opening three panels fetches the frequency types only once. The detail requests follow
        // the selection order 43, 41, 49.
        open("btnDisplayFormDelete", 3);
        QCOMPARE(server().requestsTo("/GetFrequencyTypes").size(), 1);
        QCOMPARE(idsOf(server().requestsTo(DetailPath)), (QList<int>{43, 41, 49}));

        QStringList names;
        for (const QLineEdit* edit : panelWidgets<QLineEdit>(page(), "edtReportGroupName")) {
            names.append(edit->text());
            QVERIFY(!edit->isEnabled());
        }
        QCOMPARE(names, (QStringList{"Eastgate Energy Summary", "Ridgeview Daily Levels",
                                     "Water Division Monthly Overview"}));
        QStringList sites;
        for (const QComboBox* site : panelWidgets<QComboBox>(page(), "cbReportsSite"))
            sites.append(site->currentText());
        QCOMPARE(sites, (QStringList{"Eastgate Substation", "Ridgeview Reservoir", "Dorvik Water Division"}));
        // The second panel, report 41, shows a run time of 6.
        QCOMPARE(panelWidgets<QSpinBox>(page(), "sbReportRunTime").at(1)->value(), 6);

        // Each panel has its four frequency boxes; the third panel's report runs monthly.
        const QList<QCheckBox*> third = panelWidgets<QCheckBox>(page(), "chbReportRunSchedule3");
        // One third box per panel, three in all.
        QCOMPARE(third.size(), 3);
        QCOMPARE(third.at(2)->text(), "Monthly");
        QVERIFY(third.at(2)->isChecked());
        QVERIFY(!panelWidgets<QCheckBox>(page(), "chbReportRunSchedule1").at(2)->isChecked());
        QVERIFY(panelWidgets<QCheckBox>(page(), "chbReportRunSchedule1").at(1)->isChecked());
        QCOMPARE(panelWidgets<QCheckBox>(page(), "chbReportRunSchedule4").first()->text(), "Quarterly");

        // Recipients by name, the id column hidden; the editing groups are not shown.
        const QTableView* users = panelWidgets<QTableView>(page(), "tbReportUsers").at(1);
        QCOMPARE(users->model()->rowCount(), 2);
        QVERIFY(users->isColumnHidden(0));
        QCOMPARE(users->model()->index(0, 1).data().toString(), "Lindiwe");
        // The recipients table has a fixed height of 200.
        QCOMPARE(users->height(), 200);
        QVERIFY(!page()->findChild<QWidget*>("gbReportBots")->isVisible());
        QVERIFY(!page()->findChild<QWidget*>("chbReportCreateParentReport")->isVisible());

        // Counts horizontal lines with this exact style sheet. There is one per panel, so three.
        int separators = 0;
        for (const QFrame* frame : page()->findChildren<QFrame*>()) {
            if (frame->frameShape() == QFrame::HLine && frame->styleSheet() == "background-color: #828282;")
                ++separators;
        }
        QCOMPARE(separators, 3);
    }

    void panelsOutOfViewShowTheirReportsOnceScrolledTo()
    {
        QList<int> ids;
        QStringList expected;
        // Selects every seeded report and remembers their group names in seed order.
        for (const QJsonValue& entry : reports(server())) {
            ids.append(entry.toObject().value("ServiceGroupID").toInt());
            expected.append(entry.toObject().value("GroupName").toString());
        }
        select(ids);
        // A shorter window leaves some panels far from the viewport.
        window->resize(1300, 500);
        QTest::mouseClick(button(window.get(), "btnDisplayFormEnableDisable"), Qt::LeftButton);
        QTRY_VERIFY(page() && page()->panelsBuilt());
        QTRY_COMPARE(requestsOut(page()), 0);
        // Details are fetched for every report even though only some panels have built forms.
        QCOMPARE(server().requestsTo(DetailPath).size(), ids.size());
        // Only the panels in view (and near it) have built their forms yet.
        QVERIFY(panelWidgets<QLineEdit>(page(), "edtReportGroupName").size() < ids.size());
        // Scrolling builds the remaining forms, after which the names match the seed order.
        scrollThrough(page());
        QStringList names;
        for (const QLineEdit* edit : panelWidgets<QLineEdit>(page(), "edtReportGroupName"))
            names.append(edit->text());
        QCOMPARE(names, expected);
        for (const QTableView* users : panelWidgets<QTableView>(page(), "tbReportUsers"))
            QVERIFY(users->model()->rowCount() > 0);
    }

    void deleteThreeWithTheSecondRefusedThenAgain()
    {
        // Report 42 is refused; 41 and 43 are deleted.
        refuseDeleteOf(server(), 42);
        select({41, 42, 43});
        open("btnDisplayFormDelete", 3);
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        server().clearRequests();

        // An empty reason is sent as "No reason provided".
        pressAction(QString());
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(dialogs->last().text, "Are you sure you want to delete 3 report(s)?\r\nReason:");
        QTRY_COMPARE(server().requestsTo(DeletePath).size(), 3);
        QTRY_COMPARE(toastTexts().size(), 2);
        QCOMPARE(idsOf(server().requestsTo(DeletePath)), (QList<int>{41, 42, 43}));
        for (const RecordedRequest& request : server().requestsTo(DeletePath)) {
            QCOMPARE(request.json().value("Reason").toString(), "No reason provided");
            QCOMPARE(request.json().value("UserEmail").toString(), UserEmail);
        }
        // One toast for each deleted report, in request order. The refused one gets a critical
        // dialog, the second dialog after the prompt, and the page stays open.
        QCOMPARE(toastTexts(),
                 (QStringList{"Ridgeview Daily Levels: " + Deleted, "Eastgate Energy Summary: " + Deleted}));
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->shown().at(1).text,
                 "Kloof Pump Performance: Something went wrong deleting the report.");
        QCOMPARE(completed.count(), 0);
        QCOMPARE(stack()->currentWidget(), page());

        // Confirming again asks about and sends the one report left, and the page closes.
        installServiceHandlers(server());
        pressAction(QStringLiteral("Second go"));
        QCOMPARE(dialogs->last().text, "Are you sure you want to delete 1 report(s)?\r\nReason:");
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(idsOf(server().requestsTo(DeletePath)), (QList<int>{41, 42, 43, 42}));
        QCOMPARE(server().requestsTo(DeletePath).last().json().value("Reason").toString(), "Second go");
        // On completion the page closes and the list reloads without the three reports. The stack
        // then returns to index 0.
        QTRY_VERIFY(!page());
        QTRY_COMPARE(list()->model()->rowCount(), reports(server()).size());
        for (int id : {41, 42, 43})
            QCOMPARE(rowOf(id), -1);
        QCOMPARE(stack()->currentIndex(), 0);
    }

    void actionWaitsWhileADeleteIsOut()
    {
        select({44, 46});
        open("btnDisplayFormDelete", 2);
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        // With this reply scripted for the first delete, only one delete request arrives. A second
        // click then shows no dialog and sends nothing.
        server().scriptNextReply(DeletePath, ScriptedReply{200, QByteArray(), 0, true});
        server().clearRequests();
        pressAction(QStringLiteral("Old"));
        QTRY_COMPARE(server().requestsTo(DeletePath).size(), 1);
        const int shown = dialogs->count();
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->count(), shown);
        QCOMPARE(server().requestsTo(DeletePath).size(), 1);
        QCOMPARE(completed.count(), 0);
    }

    void anUnknownResultCodeLeavesItsReportToTheNextConfirmation()
    {
        select({44, 46});
        open("btnDisplayFormDelete", 2);
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        // Gives report 44 a result code the page shows nothing for: no toast and no critical
        // dialog. Report 46 still gets its toast, and the page stays open.
        server().scriptNextReply(
            DeletePath, ScriptedReply{200, R"({"Status": true, "Message": "", "Info": {"Status": 4}})"});
        server().clearRequests();
        pressAction(QString());
        QTRY_COMPARE(toastTexts(), QStringList{"Parkside Trading Hours Energy: " + Deleted});
        QCOMPARE(idsOf(server().requestsTo(DeletePath)), (QList<int>{44, 46}));
        QCOMPARE(dialogs->count(Kind::Critical), 0);
        QCOMPARE(completed.count(), 0);

        // The stand-in did delete it: the next confirmation sends it alone and is told so.
        pressAction(QString());
        QCOMPARE(dialogs->last().text, "Are you sure you want to delete 1 report(s)?\r\nReason:");
        // The second confirmation counts only report 44, and the server answers that it no longer
        // exists.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, "Harbour Cold Chain Compliance: The report does not exist.");
        QCOMPARE(idsOf(server().requestsTo(DeletePath)), (QList<int>{44, 46, 44}));
        QCOMPARE(completed.count(), 0);
    }

    void cancelledReasonSendsNothing()
    {
        select({44});
        open("btnDisplayFormEnableDisable", 1);
        server().clearRequests();
        // A null answer cancels the prompt, so nothing is sent and the page stays.
        pressAction(QVariant());
        QCOMPARE(dialogs->last().text, "Are you sure you want to enable/disable 1 report(s)?\r\nReason:");
        QCOMPARE(requestsOut(page()), 0);
        QCOMPARE(server().requestsTo(FlipPath).size(), 0);
        QCOMPARE(stack()->currentWidget(), page());
    }

    void enableDisableShowsTheReportsNotSwitched()
    {
        select({45, 41});
        open("btnDisplayFormEnableDisable", 2);
        // Report 45 starts disabled.
        QCOMPARE(cell(45, "IsEnabled"), "False");
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        // Report 41 goes away on the server while the page is open.
        changeReport(server(), 41, QString(), QJsonValue::Undefined);
        server().clearRequests();

        pressAction(QString());
        QTRY_COMPARE(completed.count(), 1);
        const QList<RecordedRequest> sent = server().requestsTo(FlipPath);
        QCOMPARE(sent.size(), 1);
        // One request carries both ids in selection order even though 41 is gone.
        QCOMPARE(sent.first().json().value("ServiceGroupIDs").toArray(), (QJsonArray{45, 41}));
        QCOMPARE(sent.first().json().value("Reason").toString(), "No reason provided");
        QCOMPARE(dialogs->last().kind, Kind::Warning);
        // The ids the server did not switch are reported in a warning instead of a toast. The page
        // still completes and closes.
        QCOMPARE(dialogs->last().text, "Report 41could not be enabled/disabled.\r\n");
        QVERIFY(toastTexts().isEmpty());
        QTRY_VERIFY(!page());
        // After the list reloads, 45 shows as enabled and 41 is no longer present.
        QTRY_COMPARE(cell(45, "IsEnabled"), "True");
        QCOMPARE(rowOf(41), -1);
    }

    void enableDisableSuccessIsAToast()
    {
        select({44, 46, 47});
        open("btnDisplayFormEnableDisable", 3);
        server().clearRequests();
        pressAction(QStringLiteral("Holiday"));
        // Full success gives this single toast instead of one toast per report.
        QTRY_COMPARE(toastTexts(), QStringList{"Enable/Disable successful."});
        QTRY_VERIFY(!page());
        // The list and the entity list are both asked for again.
        QTRY_VERIFY(!server().requestsTo("/GetReports").isEmpty());
        QTRY_VERIFY(!server().requestsTo("/GetOrganisationsAndParents").isEmpty());
        // Report 47 now shows as disabled in the reloaded list.
        QTRY_COMPARE(cell(47, "IsEnabled"), "False");
        QCOMPARE(server().requestsTo(FlipPath).last().json().value("Reason").toString(), "Holiday");
    }

    void enableDisableRefusedKeepsThePage()
    {
        select({44, 46});
        open("btnDisplayFormEnableDisable", 2);
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        // Status false shows the server's message with a trailing CRLF in a critical dialog and
        // keeps the page open.
        server().scriptNextReply(
            FlipPath, ScriptedReply{200, R"({"Status": false, "Message": "Switching is off", "Info": []})"});
        pressAction(QStringLiteral("First"));
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, "Switching is off\r\n");
        QCOMPARE(completed.count(), 0);
        QCOMPARE(stack()->currentWidget(), page());

        // Pressing again sends every report again.
        pressAction(QStringLiteral("Second"));
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(server().requestsTo(FlipPath).size(), 2);
        QCOMPARE(server().requestsTo(FlipPath).last().json().value("ServiceGroupIDs").toArray(),
                 (QJsonArray{44, 46}));
        QCOMPARE(server().requestsTo(FlipPath).last().json().value("Reason").toString(), "Second");
    }

    void panelFailuresEndTheirWaits()
    {
        select({41, 42, 43});
        // Only the first detail request, for 41, fails with 500. Report 43 is removed, so its
        // detail request finds nothing.
        server().scriptNextReply(DetailPath, ScriptedReply{500, QByteArray()});
        changeReport(server(), 43, QString(), QJsonValue::Undefined);
        open("btnDisplayFormDelete", 3);
        // The 500 gives a critical dialog and the missing report a warning. The wait still ends,
        // because open returned, and both failed panels stay empty.
        QCOMPARE(dialogs->count(), 2);
        QCOMPARE(dialogs->shown().at(0).kind, Kind::Critical);
        QCOMPARE(dialogs->shown().at(0).text, "Status: Internal server error.");
        QCOMPARE(dialogs->shown().at(1).kind, Kind::Warning);
        QCOMPARE(dialogs->shown().at(1).text, "The report does not exist.");
        const QList<QLineEdit*> names = panelWidgets<QLineEdit>(page(), "edtReportGroupName");
        QCOMPARE(names.at(0)->text(), QString());
        QCOMPARE(names.at(1)->text(), "Kloof Pump Performance");
        QCOMPARE(names.at(2)->text(), QString());
    }

    void threeFrequencyTypes()
    {
        // Drops the last frequency type, leaving three, and points report 41 at type 4, which no
        // longer exists.
        QJsonArray types = SeedRecords::collection(server().data(), QStringLiteral("frequencyTypes"));
        types.removeLast();
        server().data().insert(QStringLiteral("frequencyTypes"), types);
        changeReport(server(), 41, QStringLiteral("FrequencyTypeID"), 4);
        select({41, 42});
        open("btnDisplayFormDelete", 2);
        // The fourth box is hidden in every panel. Report 41 has all its boxes unchecked, while
        // report 42 keeps its second box checked.
        for (const QCheckBox* box : panelWidgets<QCheckBox>(page(), "chbReportRunSchedule4"))
            QVERIFY(box->isHidden());
        QCOMPARE(panelWidgets<QCheckBox>(page(), "chbReportRunSchedule3").first()->text(), "Monthly");
        for (const char* name : {"chbReportRunSchedule1", "chbReportRunSchedule2", "chbReportRunSchedule3",
                                 "chbReportRunSchedule4"})
            QVERIFY(!panelWidgets<QCheckBox>(page(), name).first()->isChecked());
        QVERIFY(panelWidgets<QCheckBox>(page(), "chbReportRunSchedule2").last()->isChecked());
    }

    void frequencyFailureLeavesThePageEmpty()
    {
        // A refused frequency fetch stops the page before any detail request. The click is made
        // directly because open expects built panels.
        server().scriptNextReply(
            "/GetFrequencyTypes",
            ScriptedReply{200, R"({"Status": false, "Message": "No frequencies", "Info": []})"});
        select({44});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, "No frequencies\r\n");
        QCOMPARE(server().requestsTo(DetailPath).size(), 0);
        QVERIFY(panelWidgets<QLineEdit>(page(), "edtReportGroupName").isEmpty());
        // The Action button still works on the selection.
        pressAction(QString());
        QTRY_COMPARE(toastTexts(), QStringList{"Harbour Cold Chain Compliance: " + Deleted});
        QTRY_VERIFY(!page());
    }

    void confirmationWhileLoadingStillDeletes()
    {
        select({44, 46});
        // This reply keeps the first detail request outstanding, so the panels are never built.
        server().scriptNextReply(DetailPath, ScriptedReply{200, QByteArray(), 0, true});
        QTest::mouseClick(button(window.get(), "btnDisplayFormDelete"), Qt::LeftButton);
        QTRY_COMPARE(server().requestsTo(DetailPath).size(), 1);
        QVERIFY(!page()->panelsBuilt());
        QSignalSpy completed(page(), &ReviewPage::ActionComplete);
        pressAction(QString());
        QTRY_COMPARE(completed.count(), 1);
        QCOMPARE(idsOf(server().requestsTo(DeletePath)), (QList<int>{44, 46}));
        // Leaving the page while a panel still waits ends the wait with the page.
        QTRY_VERIFY(!page());
    }

    void listWindowFiltersByEntity()
    {
        // The entity filter reacts to textActivated. setCurrentIndex alone does not emit it, so
        // the test emits it itself.
        QCOMPARE(child<QLabel>(window.get(), "lblFilter")->text(), "Filter by entity:");
        QComboBox* filter = child<QComboBox>(window.get(), "cbDisplayFormFilterOrg");
        QTRY_VERIFY(filter->count() > 0);
        const int parent = filter->findText(QStringLiteral("Dorvik Water Division"));
        QVERIFY(parent >= 0);
        filter->setCurrentIndex(parent);
        emit filter->textActivated(filter->itemText(parent));
        // Only report 49 belongs to the chosen entity. Column 5 holds the entity name and column 1
        // the group name.
        QTRY_COMPARE(list()->model()->rowCount(), 1);
        QCOMPARE(list()->model()->index(0, 5).data().toString(), "Dorvik Water Division");
        QCOMPARE(list()->model()->index(0, 1).data().toString(), "Water Division Monthly Overview");

        select({49});
        // These buttons stay hidden while a report is selected, and Delete is enabled.
        for (const char* name : {"btnDisplayFormSwap", "btnDisplayFormMove", "btnDisplayFromMaintenace"})
            QVERIFY(!button(window.get(), name)->isVisible());
        QVERIFY(button(window.get(), "btnDisplayFormDelete")->isEnabled());
    }
};

QTEST_MAIN(TestReportsEndToEnd)
#include "tst_reports_e2e.moc"
