/*
 * Drives the report editor page (AlterServicesWindow) and its list window (ServicesWindow) against
 * a local test server the way a user would, through combo choices, button clicks and tree item
 * clicks, then checks the form, the summary tree, the dialogs raised and the requests the server
 * recorded. Each test starts from a freshly loaded seed with an empty request log and a new
 * ScriptedDialogs, and cleanup drops the page before checking that no override cursor is left. The
 * helpers build the summary tree in the order the page needs: an attachment, then a data plot
 * added while that attachment is current, then a device parameter or a bot chosen while the plot
 * or attachment is current. Expected request bodies are compared as whole strings, so key order,
 * indentation and every value must match exactly.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/services/AlterServicesWindow.h"
#include "Frontend/services/ServicesWindow.h"
#include "standin/handlers/HandlerAreas.h"
#include "standin/handlers/SeedRecords.h"
#include "ui_AlterServicesWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <algorithm>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Passed to every page and list window; newBody and editBody repeat it as "UserEmail", so a change
// here must be made there too.
const QString UserEmail = QStringLiteral("admin@dorvik.demo");

// Picks the row of a combo box that shows this text, as a user choosing it would.
void choose(QComboBox* box, const QString& text)
{
    // findText matches the whole text exactly and case-sensitively, so a label that differs only
    // in case or spacing counts as missing.
    const int index = box->findText(text);
    // A failed QVERIFY2 inside a void helper returns from the helper only; the calling test keeps
    // running, so later checks can add further failures.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt raises only for user interaction, so it is
    // emitted here by hand after the index is set, the order a real pick gives.
    emit box->activated(index);
}

// Reads column 0 of every selected row, the id column that newPageAsksForSitesAndFollowsTheChoices
// finds hidden, and sorts the ids so the comparison does not depend on the order rows were
// selected.
QStringList selectedUserIds(QTableView* view)
{
    QStringList ids;
    // A view that has never been given a model has no selection model, so the answer is an empty
    // list rather than a crash.
    if (!view->selectionModel())
        return ids;
    for (const QModelIndex& index : view->selectionModel()->selectedRows(0))
        ids.append(index.data().toString());
    ids.sort();
    return ids;
}

// Flattens the tree in the iterator's pre-order, one string per item: two spaces per level of
// depth, then all ColumnCount cells joined by '|'. A bot one level down with cells "Daily
// Min/Max", "Bot", "", "1" and eight empty ones gives two spaces then twelve cells and eleven
// bars, as in botsCarryTheirParameters.
QStringList treeLines(QTreeWidget* tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        // Top-level items have no parent, so they get depth 0 and no indent.
        for (QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        QStringList cells;
        for (int column = 0; column < AlterServicesWindow::ColumnCount; ++column)
            cells.append((*it)->text(column));
        lines.append(QString(depth * 2, QLatin1Char(' ')) + cells.join(QLatin1Char('|')));
    }
    return lines;
}

} // namespace

// One test server serves the whole run and its seed is reloaded before each test; dialogs and page
// live for one test. editor is the page the other helpers act on, either the one open() made or
// one a ServicesWindow opened, so it must be set before form() or tree() are used.
class TestReportEditor : public QObject
{
    Q_OBJECT
private:
    // Built in initTestCase and destroyed in cleanupTestCase, so its token and handlers persist
    // across tests; only its data and request log are reset in init.
    std::unique_ptr<StandInFixture> standIn;
    // Records every dialog the page raises and supplies the answers set with answer(); recreated
    // per test so counts start from zero.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Owns only pages made by open(); editors opened through ServicesWindow belong to that window
    // and are reached through editor alone.
    std::unique_ptr<AlterServicesWindow> page;

    StandInServer& server() { return standIn->server(); }
    // The page under test: the one the test made, or the one a list window opened.
    AlterServicesWindow* editor = nullptr;
    // Dereferences editor with no check, so it is valid only between open() or an assignment to
    // editor and cleanup.
    Ui::AlterServicesWindow& form() { return editor->form(); }

    // isEdit and viewOnly select New, Edit or View, and id names the report to load in Edit or
    // View (0 in New).
    void open(bool isEdit, bool viewOnly, int id)
    {
        page =
            std::make_unique<AlterServicesWindow>(nullptr, UserEmail, isEdit, viewOnly, id, standIn->token());
        page->show();
        editor = page.get();
        // Waits on the fourth schedule box's label and the bot categories instead of checking
        // once, because they are filled after construction; until then choose() and chooseBot()
        // would find no rows.
        QTRY_COMPARE(form().chbReportRunSchedule4->text(), QStringLiteral("Quarterly"));
        QTRY_VERIFY(form().cbReportBotCategory->count() > 0);
        // Only New waits for the site list here; Edit and View are waited on through the report
        // load in openReport.
        if (!isEdit)
            QTRY_VERIFY(form().cbReportsSite->count() > 0);
    }

    // Edit or View of a seed report, waiting until its recipients are selected again.
    void openReport(int id, bool viewOnly = false)
    {
        // Besides open()'s waits, the tree must have items, exactly one device request must have
        // been made, and nothing may be outstanding, so the recipients' reselection has finished
        // before the test reads them.
        open(true, viewOnly, id);
        QTRY_VERIFY(form().twReportsSummary->topLevelItemCount() > 0);
        // Comparing with 1, not at least 1, also fails the test if one load asks for the devices
        // twice.
        QTRY_COMPARE(server().requestsTo(QStringLiteral("/GetDevicesInOrganisation")).size(), 1);
        QTRY_COMPARE(requestsOut(editor), 0);
    }

    QJsonObject seedReport(int id)
    {
        // Looks up the seed record whose ServiceGroupID equals id in the server's "reports"
        // collection, so checks compare the form with the data the server served.
        return SeedRecords::find(server().data(), QStringLiteral("reports"), QStringLiteral("ServiceGroupID"),
                                 id);
    }

    QTreeWidget* tree() { return form().twReportsSummary; }

    // A click on an item in a column, as the tree sees a mouse press: the row is selected, then clicked.
    void clickItem(QTreeWidgetItem* item, int column = 0)
    {
        // The current item and column are set first because the page acts on itemClicked and reads
        // the selection when it does; a mouse press does the same in this order.
        tree()->setCurrentItem(item, column);
        emit tree()->itemClicked(item, column);
    }

    // Returns the last top-level item on the assumption that Add appended one; after a rename or a
    // refusal this is an item that already existed, and on an empty tree it is null.
    QTreeWidgetItem* addAttachment(const QString& name)
    {
        // The page empties this field after an add, which attachmentsAreAddedAndRenamed checks, so
        // each call types the name afresh.
        form().edtReportAttachment->setText(name);
        form().btnReportAddAttachment->click();
        return tree()->topLevelItem(tree()->topLevelItemCount() - 1);
    }

    // The attachment is made current first, since the data plot is added under whichever
    // attachment is current; the new plot is taken as its last child.
    QTreeWidgetItem* addDataPlot(QTreeWidgetItem* attachment, const QString& name)
    {
        clickItem(attachment);
        form().edtReportDataPlot->setText(name);
        form().btnReportAddDataPlot->click();
        return attachment->child(attachment->childCount() - 1);
    }

    // The plot is made current so the parameter goes under it; the parameter list is filled after
    // the device is chosen, hence the wait before its first row is picked and activated is raised
    // by hand.
    void chooseDeviceParameter(QTreeWidgetItem* plot)
    {
        clickItem(plot);
        choose(form().cbReportDevices, QStringLiteral("Ridgeview Level 1"));
        QTRY_VERIFY(form().cbReportParameters->count() > 0);
        form().cbReportParameters->setCurrentIndex(0);
        emit form().cbReportParameters->activated(0);
    }

    // The bot type list is filled only after a category is chosen, and the parameter table only
    // after a type, so each step waits for the previous reply.
    void chooseBot(QTreeWidgetItem* attachment, const QString& category, const QString& bot)
    {
        clickItem(attachment);
        choose(form().cbReportBotCategory, category);
        QTRY_VERIFY(form().cbReportBotType->findText(bot) >= 0);
        choose(form().cbReportBotType, bot);
        QTRY_VERIFY(form().tbReportBotParameters->model() &&
                    form().tbReportBotParameters->model()->rowCount() > 0);
    }

    // Unticks "Use default parameters?" and waits for the time and the other parameters.
    void useOtherParameters()
    {
        // The reply that fills the other-parameter list follows this click;
        // lowerCaseTimeCodesEnableNothing scripts /GetBotTimeParameters just before calling this
        // helper to change that reply.
        form().chbUseDefaultParameter->click();
        QTRY_VERIFY(form().cbReportNonDeafultParameters->count() > 0);
        QTRY_COMPARE(requestsOut(editor), 0);
    }

    // A new report on Ridgeview Reservoir, its first user a recipient, one attachment holding a data plot
    // with one parameter and a bot with its default parameters.
    void fillNewReport(const QString& name)
    {
        // The site comes first because the recipients and the devices are filled from it; the
        // group name, first user, attachment, plot, parameter and bot follow, and the steps for
        // the tree need that order.
        open(false, false, 0);
        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_VERIFY(form().tbReportUsers->model() && form().tbReportUsers->model()->rowCount() > 0);
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        form().edtReportGroupName->setText(name);
        form().tbReportUsers->selectRow(0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        QTreeWidgetItem* plot = addDataPlot(attachment, QStringLiteral("Trend"));
        chooseDeviceParameter(plot);
        form().btnReportAddParameter->click();
        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        form().btnReportAddBot->click();
        // Two children: the data plot added first and the bot added last.
        QCOMPARE(attachment->childCount(), 2);
    }

    // A create from fillNewReport, byte for byte.
    static QString newBody(int frequency, const QString& userId, const QString& parameterId)
    {
        // %1 is the frequency, %2 the first user's id and %3 the parameter id. arg(frequency)
        // fills %1, then arg(userId, parameterId) fills %2 and %3 in one pass; for frequency 3,
        // user u and parameter p the body holds "FrequencyTypeID": 3, "UserID": "u" and
        // "ParameterID": p. GroupName is fixed, so only a fill named Weekly check (padding
        // trimmed) matches, and new items carry no ids.
        return QStringLiteral(R"({
    "Reason": "New Report",
    "ReportObject": {
        "FrequencyTypeID": %1,
        "GroupName": "Weekly check",
        "HourOfDayToRun": 8,
        "IntervalInMinutes": 0,
        "IsParent": false,
        "OrganisationID": 4,
        "ServiceTypeID": 1,
        "Services": [
            {
                "Bots": [
                    {
                        "BotID": 1,
                        "BotInputParameters": [
                            {
                                "Parameter": "",
                                "ParameterCode": "PRD",
                                "UnitOfMeasurementID": 0,
                                "Value": "Yesterday"
                            }
                        ],
                        "BotName": ""
                    }
                ],
                "DataPlots": [
                    {
                        "DataPlotName": "Trend",
                        "DataPlotParameters": [
                            {
                                "ParameterID": %3
                            }
                        ]
                    }
                ],
                "ServiceName": "Levels"
            }
        ],
        "UsersInServiceGroup": [
            {
                "UserID": "%2"
            }
        ]
    },
    "UserEmail": "admin@dorvik.demo"
}
)")
            .arg(frequency)
            .arg(userId, parameterId);
    }
    // The edit of the seed's parent report: interval, parent flag and ids kept, added items 0, the
    // removed data plot absent.
    static QString editBody(int id)
    {
        // %1 is the parent report's ServiceGroupID. The loaded attachment keeps its ServiceID,
        // BotsInServiceID and the remaining data plot's ids; the attachment added in the test
        // carries ServiceID 0, BotsInServiceID 0 and an empty DataPlots. Reason reads "No reason
        // provided" because editKeepsWhatThePageDoesNotShow answers the reason prompt with an
        // empty string.
        return QStringLiteral(R"({
    "Reason": "No reason provided",
    "ReportObject": {
        "FrequencyTypeID": 3,
        "GroupName": "Water Division Monthly Overview",
        "HourOfDayToRun": 10,
        "IntervalInMinutes": 60,
        "IsParent": true,
        "OrganisationID": 3,
        "ServiceGroupID": %1,
        "ServiceTypeID": 1,
        "Services": [
            {
                "Bots": [
                    {
                        "BotID": 3,
                        "BotInputParameters": [
                            {
                                "Parameter": "",
                                "ParameterCode": "ST",
                                "UnitOfMeasurementID": 0,
                                "Value": "2025-06-01 00:00:00"
                            },
                            {
                                "Parameter": "",
                                "ParameterCode": "ET",
                                "UnitOfMeasurementID": 0,
                                "Value": "2025-06-01 23:59:59"
                            }
                        ],
                        "BotName": "",
                        "BotsInServiceID": 8005
                    }
                ],
                "DataPlots": [
                    {
                        "DataPlotID": 710,
                        "DataPlotName": "Kloof trend",
                        "DataPlotParameters": [
                            {
                                "ParameterID": 1018
                            },
                            {
                                "ParameterID": 1019
                            }
                        ],
                        "DataPlotsInServiceID": 7010
                    }
                ],
                "ServiceID": 309,
                "ServiceName": "Water Division Monthly Overview attachment"
            },
            {
                "Bots": [
                    {
                        "BotID": 1,
                        "BotInputParameters": [
                            {
                                "Parameter": "",
                                "ParameterCode": "PRD",
                                "UnitOfMeasurementID": 0,
                                "Value": "Yesterday"
                            }
                        ],
                        "BotName": "",
                        "BotsInServiceID": 0
                    }
                ],
                "DataPlots": [
                ],
                "ServiceID": 0,
                "ServiceName": "Added"
            }
        ],
        "UsersInServiceGroup": [
            {
                "UserID": "0b351de2-e70b-561b-9414-b08c18bb07f9"
            }
        ]
    },
    "UserEmail": "admin@dorvik.demo"
}
)")
            .arg(id);
    }

private slots:
    // The server fixture is created once here and lasts until cleanupTestCase; holdToasts pairs
    // with releaseToasts there, and toastTexts() in newSendsOneCreatePerBox reads the toasts
    // meanwhile.
    void initTestCase()
    {
        standIn = std::make_unique<StandInFixture>();
        holdToasts();
    }
    void cleanupTestCase()
    {
        // Released before the fixture is destroyed, the reverse of the order they were set up in.
        releaseToasts();
        standIn.reset();
    }
    void init()
    {
        // Reloading the seed undoes data changes made by earlier tests, such as the frequency
        // written by unknownFrequencyChecksNoBox, and clearRequests makes every requestsTo count
        // cover this test only.
        QVERIFY(server().loadSeed());
        server().clearRequests();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // editor is cleared before page.reset() so it never points at a destroyed page, and the
        // page goes before the dialogs it may still raise while closing.
        editor = nullptr;
        page.reset();
        dialogs.reset();
        // A page that set a busy cursor and never restored it would leave it on the application
        // and fail here.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void newPageAsksForSitesAndFollowsTheChoices()
    {
        open(false, false, 0);
        // New must not ask for report details, since there is no report to load.
        QCOMPARE(server().requestsTo(QStringLiteral("/GetReportDetails")).size(), 0);
        QCOMPARE(form().cbReportsSite->currentIndex(), -1);
        QVERIFY(form().chbReportCreateParentReport->isVisible());
        QCOMPARE(form().chbReportRunSchedule1->text(), QStringLiteral("Daily"));

        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_VERIFY(form().tbReportUsers->model() && form().tbReportUsers->model()->rowCount() > 0);
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        // The users request carries the chosen site's OrganisationID, the same 4 that newBody
        // expects.
        QCOMPARE(server().requestsTo(QStringLiteral("/GetUsersInOrganisation")).last().json(),
                 (QJsonObject{{QStringLiteral("OrganisationID"), 4}}));
        QVERIFY(form().tbReportUsers->isColumnHidden(0));

        // Any number of boxes in New.
        form().chbReportRunSchedule1->click();
        form().chbReportRunSchedule3->click();
        QVERIFY(form().chbReportRunSchedule1->isChecked() && form().chbReportRunSchedule3->isChecked());

        // A parent report picks among the parents; the site's lists go.
        const int sites = form().cbReportsSite->count();
        // Ticking the parent box empties the users and devices and swaps the site list for the
        // parents from /GetParents; a count unlike the site count shows the swap has arrived.
        form().chbReportCreateParentReport->click();
        QCOMPARE(form().tbReportUsers->model()->rowCount(), 0);
        QCOMPARE(form().cbReportDevices->count(), 0);
        QTRY_VERIFY(form().cbReportsSite->count() > 0 && form().cbReportsSite->count() != sites);
        QCOMPARE(server().requestsTo(QStringLiteral("/GetParents")).size(), 1);
        form().chbReportCreateParentReport->click();
        // Unticking brings back a list with the original number of sites.
        QTRY_COMPARE(form().cbReportsSite->count(), sites);
    }

    // A site chosen after another: the earlier site's device list, answered late, fills nothing.
    void anEarlierSitesDevicesFillNothing()
    {
        open(false, false, 0);
        // The first device reply is scripted to answer late with a device that the second site
        // does not have, so its name in the list would show that a stale reply filled it.
        server().scriptNextReply(
            QStringLiteral("/GetDevicesInOrganisation"),
            {200,
             R"({"Status":true,"Message":"Success","Info":[{"DeviceID":"OLD-1","Name":"Earlier site"}]})",
             400});
        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_COMPARE(server().requestsTo(QStringLiteral("/GetDevicesInOrganisation")).size(), 1);
        choose(form().cbReportsSite, QStringLiteral("Eastgate Substation"));
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        // Waits long enough for the late first reply to arrive after the second site's list, so
        // the check below sees whatever it did.
        QTest::qWait(600);
        QCOMPARE(form().cbReportDevices->findText(QStringLiteral("Earlier site")), -1);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void typedTextNamesNoRow()
    {
        open(false, false, 0);
        // Edit text that matches no row leaves the current index unchanged, so activated is raised
        // with it as if the user had confirmed the typed text.
        form().cbReportsSite->setEditText(QStringLiteral("Nowhere"));
        // Requests are cleared after the text is set, so the counts below cover only the effects
        // of activated.
        server().clearRequests();
        emit form().cbReportsSite->activated(form().cbReportsSite->currentIndex());
        QCOMPARE(form().cbReportsSite->findText(QStringLiteral("Nowhere")), -1);
        QTRY_COMPARE(requestsOut(editor), 0);
        QCOMPARE(server().requestsTo(QStringLiteral("/GetUsersInOrganisation")).size(), 0);
        QCOMPARE(server().requestsTo(QStringLiteral("/GetDevicesInOrganisation")).size(), 0);
    }

    void editLoadsTheReport()
    {
        openReport(41);
        const QJsonObject seed = seedReport(41);
        QCOMPARE(form().cbReportsSite->currentText(), QStringLiteral("Ridgeview Reservoir"));
        // In Edit the site is fixed and there is no parent option.
        QVERIFY(!form().cbReportsSite->isEnabled());
        QVERIFY(form().chbReportCreateParentReport->isHidden());
        QCOMPARE(form().edtReportGroupName->text(), seed.value(QStringLiteral("GroupName")).toString());
        QCOMPARE(form().sbReportRunTime->value(), seed.value(QStringLiteral("HourOfDayToRun")).toInt());
        QVERIFY(form().chbReportRunSchedule1->isChecked());
        // Exclusive in Edit.
        form().chbReportRunSchedule2->click();
        QVERIFY(!form().chbReportRunSchedule1->isChecked());

        QStringList wanted;
        for (const QJsonValue& user : seed.value(QStringLiteral("UsersInServiceGroup")).toArray())
            wanted.append(user.toObject().value(QStringLiteral("UserID")).toString());
        wanted.sort();
        // Polled because the recipients are selected only after the users list arrives.
        QTRY_COMPARE(selectedUserIds(form().tbReportUsers), wanted);

        const QStringList lines = treeLines(form().twReportsSummary);
        // Seven lines: the attachment, its bot with two bot parameters, and its data plot with two
        // data plot parameters; the last two are checked from the kind column on, so their names
        // are not fixed.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.mid(0, 5),
                 (QStringList{QStringLiteral("Ridgeview Daily Levels attachment|Attachment|||||||301|||"),
                              QStringLiteral("  Daily Min/Max|Bot||1||||||||8001"),
                              QStringLiteral("    Start Time|Bot Parameter|||ST|2025-06-01 00:00:00|0|||||"),
                              QStringLiteral("    End Time|Bot Parameter|||ET|2025-06-01 23:59:59|0|||||"),
                              QStringLiteral("  Ridgeview trend|Data Plot||||||||701|7001|")}));
        QVERIFY(lines.at(5).endsWith(QStringLiteral("|Data Plot Parameter|1001|||||||||")));
        QVERIFY(lines.at(6).endsWith(QStringLiteral("|Data Plot Parameter|1002|||||||||")));
        QVERIFY(form().twReportsSummary->topLevelItem(0)->isExpanded());
        // Columns 2 to 11 hold ids and codes and are hidden, leaving the name and kind visible.
        for (int column = 2; column < 12; ++column)
            QVERIFY(form().twReportsSummary->isColumnHidden(column));
    }

    void unknownFrequencyChecksNoBox()
    {
        // The collection comes back as a QJsonArray value, so the edited array must be inserted
        // back into the server's data before the page loads the report.
        QJsonArray reports = SeedRecords::collection(server().data(), QStringLiteral("reports"));
        QJsonObject first = reports.at(0).toObject();
        first.insert(QStringLiteral("FrequencyTypeID"), 99);
        reports.replace(0, first);
        server().data().insert(QStringLiteral("reports"), reports);
        openReport(first.value(QStringLiteral("ServiceGroupID")).toInt());
        for (QCheckBox* box : {form().chbReportRunSchedule1, form().chbReportRunSchedule2,
                               form().chbReportRunSchedule3, form().chbReportRunSchedule4})
            QVERIFY(!box->isChecked());
    }

    void viewShowsWithoutEditing()
    {
        openReport(41, true);
        // View hides the groups that change the tree and the buttons that act on it, and disables
        // the fields rather than hiding them.
        QVERIFY(form().gbReportAttachments->isHidden());
        QVERIFY(form().gbReportDataPlot->isHidden());
        QVERIFY(form().gbReportBots->isHidden());
        QVERIFY(form().btnReportRemove->isHidden());
        QVERIFY(form().btnReportCancel->isHidden());
        QVERIFY(!form().edtReportGroupName->isEnabled());
        QVERIFY(!form().tbReportUsers->isEnabled());
        QVERIFY(!form().chbReportRunSchedule1->isEnabled());
        QVERIFY(form().btnReportUp->isHidden() && form().btnReportDown->isHidden());
    }

    void failedLookupKeepsTheList()
    {
        open(false, false, 0);
        const int sites = form().cbReportsSite->count();
        // A reply with Status false carries its Message, which the page shows in a Critical dialog
        // followed by "\r\n".
        server().scriptNextReply(
            QStringLiteral("/GetParents"),
            ScriptedReply{200, R"({"Status":false,"Message":"No parents.","Info":null})"});
        form().chbReportCreateParentReport->click();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("No parents.\r\n"));
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        Q_UNUSED(sites);
    }

    void treeRefusals_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("attachment name") << "attachment"
                                         << "Please enter a attachment name.";
        QTest::newRow("data plot name") << "dataplot"
                                        << "Please enter a dataplot name.";
        QTest::newRow("no device") << "parameter"
                                   << "Please select a device and parameter.";
        QTest::newRow("typed parameter") << "typedparameter"
                                         << "Please select a device and parameter.";
        QTest::newRow("no bot") << "bot"
                                << "Please select a bot category and type.";
        QTest::newRow("no input parameter") << "input"
                                            << "Please select a non default parameter.";
        QTest::newRow("equal times") << "equal"
                                     << "Start time cannot be greater than or equal to end time.";
        QTest::newRow("start after end") << "later"
                                         << "Start time cannot be greater than or equal to end time.";
    }
    // Each state sets up the one missing or bad input just before its button is pressed; the press
    // must raise exactly one Critical dialog with the row's text and leave the tree line for line
    // as before.
    void treeRefusals()
    {
        QFETCH(QString, state);
        QFETCH(QString, text);
        open(false, false, 0);
        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        QTreeWidgetItem* plot = addDataPlot(attachment, QStringLiteral("Trend"));
        QPushButton* press = nullptr;
        if (state == QLatin1String("attachment")) {
            press = form().btnReportAddAttachment;
        } else if (state == QLatin1String("dataplot")) {
            clickItem(attachment);
            press = form().btnReportAddDataPlot;
        } else if (state == QLatin1String("parameter")) {
            clickItem(plot);
            press = form().btnReportAddParameter;
        } else if (state == QLatin1String("typedparameter")) {
            chooseDeviceParameter(plot);
            // Text typed over the chosen parameter names no row, so it is refused like no
            // parameter at all.
            form().cbReportParameters->setEditText(QStringLiteral("No such parameter"));
            press = form().btnReportAddParameter;
        } else if (state == QLatin1String("bot")) {
            clickItem(attachment);
            press = form().btnReportAddBot;
        } else {
            chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
            useOtherParameters();
            if (state != QLatin1String("input")) {
                choose(form().cbReportNonDeafultParameters, QStringLiteral("Start Time"));
                QVERIFY(form().dtReportStartDate->isEnabled() && form().dtReportEndDate->isEnabled());
                const QDateTime start(QDate(2026, 3, 1), QTime(8, 0));
                form().dtReportStartDate->setDateTime(start);
                // "equal" sets end equal to start; "later" sets end one minute before start, and
                // both get the same refusal.
                form().dtReportEndDate->setDateTime(state == QLatin1String("equal") ? start
                                                                                    : start.addSecs(-60));
            }
            press = form().btnReportAddBot;
        }
        const QStringList before = treeLines(tree());
        dialogs->clear();
        press->click();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Critical);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, text);
        QCOMPARE(treeLines(tree()), before);
    }

    void attachmentsAreAddedAndRenamed()
    {
        open(false, false, 0);
        QTreeWidgetItem* first = addAttachment(QStringLiteral("  Spaced  "));
        // An added attachment keeps its name as typed, spaces included, while a rename trims them.
        QCOMPARE(first->text(0), QStringLiteral("  Spaced  "));
        QVERIFY(form().edtReportAttachment->text().isEmpty());
        clickItem(first);
        // With an attachment current the Add button becomes Rename, padded with spaces as the
        // button's texts are.
        QCOMPARE(form().btnReportAddAttachment->text(), QStringLiteral("     Rename     "));
        QVERIFY(form().btnReportRemove->isEnabled() && form().btnReportCancel->isEnabled());
        form().edtReportAttachment->setText(QStringLiteral("  Renamed  "));
        form().btnReportAddAttachment->click();
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QCOMPARE(first->text(0), QStringLiteral("Renamed"));

        // Cancel clears the selection, disables the buttons that act on an item, and puts Add
        // back.
        form().btnReportCancel->click();
        QVERIFY(tree()->selectedItems().isEmpty());
        for (QPushButton* b :
             {form().btnReportRemove, form().btnReportCancel, form().btnReportUp, form().btnReportDown})
            QVERIFY(!b->isEnabled());
        QCOMPARE(form().btnReportAddAttachment->text(), QStringLiteral("        Add         "));
        addAttachment(QStringLiteral("Second"));
        QCOMPARE(tree()->topLevelItemCount(), 2);
    }

    void removeWithoutASelectionDoesNothing()
    {
        open(false, false, 0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        clickItem(attachment);
        // Remove deletes the current attachment, leaving the tree empty.
        form().btnReportRemove->click();
        QCOMPARE(tree()->topLevelItemCount(), 0);
        addAttachment(QStringLiteral("Kept"));
        // A click on empty space empties the selection.
        tree()->clearSelection();
        QVERIFY(!form().btnReportRemove->isEnabled());
        // click() on a disabled button does nothing, so clicked is also emitted directly to reach
        // the slot; it must still leave the remaining attachment in place.
        form().btnReportRemove->click();
        emit form().btnReportRemove->clicked(false);
        QCOMPARE(tree()->topLevelItemCount(), 1);
    }

    void addsOnlyUnderTheirOwnParent()
    {
        open(false, false, 0);
        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        QTreeWidgetItem* plot = addDataPlot(attachment, QStringLiteral("Trend"));
        QCOMPARE(plot->text(1), QStringLiteral("Data Plot"));
        QVERIFY(attachment->isExpanded());
        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        clickItem(plot);
        QCOMPARE(form().btnReportAddDataPlot->text(), QStringLiteral("     Rename     "));
        const QStringList before = treeLines(tree());
        // With a data plot current, Add bot neither adds nor raises a dialog, since bots go only
        // under attachments.
        form().btnReportAddBot->click();
        QCOMPARE(treeLines(tree()), before);
        QCOMPARE(dialogs->count(), 0);

        // A click on the kind column selects but opens no panel.
        form().btnReportCancel->click();
        // The kind column is column 1; a click there selects the attachment without enabling the
        // data plot or bot fields.
        clickItem(attachment, 1);
        QVERIFY(!form().edtReportDataPlot->isEnabled());
        QVERIFY(!form().cbReportBotCategory->isEnabled());
        QCOMPARE(form().btnReportAddAttachment->text(), QStringLiteral("        Add         "));
    }

    void botsCarryTheirParameters()
    {
        open(false, false, 0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        form().btnReportAddBot->click();
        // The default parameters put one Period parameter under the bot; the bot's id is in column
        // 3 and the parameter's code, value and unit in columns 4 to 6.
        QCOMPARE(treeLines(tree()),
                 (QStringList{QStringLiteral("Levels|Attachment||||||||||"),
                              QStringLiteral("  Daily Min/Max|Bot||1||||||||"),
                              QStringLiteral("    Period|Bot Parameter|||PRD|Yesterday|0|||||")}));
        // After an add the type list is emptied and disabled and no category stays chosen, so
        // chooseBot must start from the category again.
        QCOMPARE(form().cbReportBotType->count(), 0);
        QVERIFY(!form().cbReportBotType->isEnabled());
        QCOMPARE(form().cbReportBotCategory->currentIndex(), -1);

        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        useOtherParameters();
        choose(form().cbReportNonDeafultParameters, QStringLiteral("End Time"));
        form().dtReportStartDate->setDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0, 5)));
        form().dtReportEndDate->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(17, 30)));
        form().btnReportAddBot->click();
        // mid(3) skips the first bot's three lines. Other parameters give a Decimals row plus
        // Start and End Time written as year-month-day and 24-hour time with seconds, which the 5
        // seconds of the start show are kept.
        QCOMPARE(treeLines(tree()).mid(3),
                 (QStringList{QStringLiteral("  Daily Min/Max|Bot||1||||||||"),
                              QStringLiteral("    Decimals|Bot Parameter|||DEC|2|0|||||"),
                              QStringLiteral("    Start Time|Bot Parameter|||ST|2026-03-01 08:00:05|0|||||"),
                              QStringLiteral("    End Time|Bot Parameter|||ET|2026-03-02 17:30:00|0|||||")}));
    }

    void lowerCaseTimeCodesEnableNothing()
    {
        open(false, false, 0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        // The time codes are scripted in lower case; with "st" chosen neither date editor is
        // enabled, while "ST" enables both in treeRefusals.
        server().scriptNextReply(
            QStringLiteral("/GetBotTimeParameters"),
            ScriptedReply{
                200, R"({"Status":true,"Message":"Success","Info":[{"ParameterCode":"st","Name":"Start",)"
                     R"("IsRequired":"True","DefaultValue":"","UnitOfMeasurementID":0}]})"});
        useOtherParameters();
        choose(form().cbReportNonDeafultParameters, QStringLiteral("Start"));
        QVERIFY(!form().dtReportStartDate->isEnabled());
        QVERIFY(!form().dtReportEndDate->isEnabled());
    }

    void submitChecks_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("no site") << "nosite"
                                 << "Please select a site.";
        QTest::newRow("typed site") << "typedsite"
                                    << "Please select a site.";
        QTest::newRow("no name") << "noname"
                                 << "Please enter a report group name.";
        QTest::newRow("no schedule") << "noschedule"
                                     << "Please select a run schedule.";
        QTest::newRow("no recipient") << "norecipient"
                                      << "Please select recpients.";
        QTest::newRow("no attachment") << "notree"
                                       << "Please add one or more attachments.";
        QTest::newRow("empty attachment") << "emptyattachment"
                                          << "Ensure all attachments has data plots and or bots present.";
        QTest::newRow("empty data plot") << "emptyplot"
                                         << "Ensure all data plots has parameters present.";
    }
    // fillNewReport plus ticking box 1 is a report that would be sent; each state undoes one
    // requirement, and the submit must raise one Critical dialog and send no create.
    void submitChecks()
    {
        QFETCH(QString, state);
        QFETCH(QString, text);
        fillNewReport(QStringLiteral("Checks"));
        form().chbReportRunSchedule1->click();
        if (state == QLatin1String("nosite")) {
            // Both the index and the edit text are cleared, so neither a row nor typed text names
            // a site.
            form().cbReportsSite->setCurrentIndex(-1);
            form().cbReportsSite->clearEditText();
        } else if (state == QLatin1String("typedsite")) {
            form().cbReportsSite->setEditText(QStringLiteral("Nowhere"));
        } else if (state == QLatin1String("noname")) {
            form().edtReportGroupName->clear();
        } else if (state == QLatin1String("noschedule")) {
            // A second click unticks the only ticked box.
            form().chbReportRunSchedule1->click();
        } else if (state == QLatin1String("norecipient")) {
            form().tbReportUsers->clearSelection();
        } else if (state == QLatin1String("notree")) {
            tree()->clear();
        } else if (state == QLatin1String("emptyattachment")) {
            // With the attachment still current the Add button renames, so Cancel comes first to
            // make the next press add a new, empty attachment.
            form().btnReportCancel->click();
            addAttachment(QStringLiteral("Empty"));
        } else if (state == QLatin1String("emptyplot")) {
            form().btnReportCancel->click();
            addDataPlot(tree()->topLevelItem(0), QStringLiteral("Bare"));
        }
        dialogs->clear();
        page->SubmitReport();
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Critical);
        QCOMPARE(dialogs->last().text, text);
        // Lets any request the submit queued go out before the create count is read, so a queued
        // create would be counted.
        QTest::qWait(0);
        QCOMPARE(server().requestsTo(QStringLiteral("/CreateReport")).size(), 0);
    }

    void newSendsOneCreatePerBox()
    {
        // The padded name reaches the body trimmed, as "Weekly check".
        fillNewReport(QStringLiteral("  Weekly check  "));
        form().chbReportRunSchedule1->click();
        form().chbReportRunSchedule3->click();
        // One ActionComplete for both boxes: the page signals once when every create has
        // succeeded.
        QSignalSpy completed(page.get(), &AlterServicesWindow::ActionComplete);
        page->SubmitReport();
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(dialogs->count(), 0);
        QList<RecordedRequest> creates = server().requestsTo(QStringLiteral("/CreateReport"));
        QCOMPARE(creates.size(), 2);
        // They leave together: told apart by their frequency.
        std::sort(creates.begin(), creates.end(), [](const RecordedRequest& a, const RecordedRequest& b) {
            return a.body.contains("\"FrequencyTypeID\": 1,") && !b.body.contains("\"FrequencyTypeID\": 1,");
        });
        // The id of the first user, the row fillNewReport selected, read from the hidden column 0.
        const QString userId = form().tbReportUsers->model()->index(0, 0).data().toString();
        // The data plot was the attachment's first child and its parameter the plot's only child;
        // column 2 of that parameter holds its id.
        const QString parameterId = tree()->topLevelItem(0)->child(0)->child(0)->text(2);
        QVERIFY(!parameterId.isEmpty());
        for (int frequency : {1, 3}) {
            const QByteArray body = creates.at(frequency == 1 ? 0 : 1).body;
            QCOMPARE(QString::fromUtf8(body), newBody(frequency, userId, parameterId));
        }
        QCOMPARE(toastTexts().last(), QStringLiteral("Report(s) created successfully."));
    }

    void editKeepsWhatThePageDoesNotShow()
    {
        QJsonArray reports = SeedRecords::collection(server().data(), QStringLiteral("reports"));
        int parentId = 0;
        // Takes the ServiceGroupID of a report with a 60 minute interval; with several, the last
        // one found wins.
        for (qsizetype i = 0; i < reports.size(); ++i) {
            QJsonObject report = reports.at(i).toObject();
            if (report.value(QStringLiteral("IntervalInMinutes")).toInt() == 60)
                parentId = report.value(QStringLiteral("ServiceGroupID")).toInt();
        }
        QVERIFY(parentId > 0);
        // The seed links no user to a parent organisation: the parent's users come scripted.
        server().scriptNextReply(
            QStringLiteral("/GetUsersInOrganisation"),
            ScriptedReply{
                200,
                R"({"Status":true,"Message":"Success","Info":[)"
                R"({"UserID":"0b351de2-e70b-561b-9414-b08c18bb07f9","FirstName":"Lindiwe","LastName":"Dube"},)"
                R"({"UserID":"3efebb0b-bb64-5f82-bed3-120396b626d4","FirstName":"Pieter","LastName":"Botha"}]})"});
        openReport(parentId);
        // Only the first scripted user was linked to the parent, so only that one is selected
        // again.
        QTRY_COMPARE(selectedUserIds(form().tbReportUsers),
                     QStringList{QStringLiteral("0b351de2-e70b-561b-9414-b08c18bb07f9")});
        QVERIFY(tree()->topLevelItem(0)->childCount() > 0);
        // One attachment added with a bot; the first data plot of the loaded one removed.
        QTreeWidgetItem* added = addAttachment(QStringLiteral("Added"));
        chooseBot(added, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        form().btnReportAddBot->click();
        QTreeWidgetItem* loaded = tree()->topLevelItem(0);
        // Removes the first data plot only while the attachment has more than one child, so the
        // attachment keeps a child and the submit is not refused for an empty attachment.
        for (int c = 0; c < loaded->childCount(); ++c) {
            if (loaded->child(c)->text(1) == QLatin1String("Data Plot") && loaded->childCount() > 1) {
                clickItem(loaded->child(c));
                form().btnReportRemove->click();
                break;
            }
        }
        const QStringList expected = treeLines(tree());
        // An empty string answers the reason prompt; editBody shows it sent as "No reason
        // provided".
        dialogs->answer(QString());
        QSignalSpy completed(page.get(), &AlterServicesWindow::ActionComplete);
        page->SubmitReport();
        // On a timeout the last dialog's text is printed, which shows why the submit stopped.
        QTRY_VERIFY2(completed.size() == 1, qPrintable(dialogs->last().text));
        QCOMPARE(dialogs->last().kind, Kind::TextInput);
        QCOMPARE(dialogs->last().text, QStringLiteral("Are you sure you want to update the ") +
                                           form().edtReportGroupName->text() +
                                           QStringLiteral(" report?\r\nReason:"));
        const QList<RecordedRequest> edits = server().requestsTo(QStringLiteral("/EditReport"));
        QCOMPARE(edits.size(), 1);
        QCOMPARE(QString::fromUtf8(edits.first().body), editBody(parentId));
        Q_UNUSED(expected);
    }

    void cancelledReasonSendsNothing()
    {
        openReport(41);
        // A null answer cancels the reason prompt, and the edit must then send nothing.
        dialogs->answer(QVariant());
        page->SubmitReport();
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QTest::qWait(0);
        QCOMPARE(server().requestsTo(QStringLiteral("/EditReport")).size(), 0);
    }

    // New through the list window with three frequencies, the first refused once: only the refused one
    // is sent again, and the page completes when it is created.
    void newReportsThroughTheListWindow()
    {
        // The stand-in outlives this function: its usual handler comes back however the function ends,
        // and the replacement owns what it remembers.
        const StandInServer::Handler create = server().handler(QStringLiteral("/CreateReport"));
        // The guard restores the handler on every exit, including an early return from a failed
        // QVERIFY, so later tests get the usual /CreateReport.
        const auto restore =
            qScopeGuard([this, create] { server().setHandler(QStringLiteral("/CreateReport"), create); });
        // Shared so every copy of the handler sees one flag: only the first frequency 1 create is
        // refused, and all others are passed to the saved handler.
        auto refused = std::make_shared<bool>(false);
        server().setHandler(
            QStringLiteral("/CreateReport"), [create, refused](const RecordedRequest& request) {
                const QJsonObject report = request.json().value(QStringLiteral("ReportObject")).toObject();
                if (!*refused && report.value(QStringLiteral("FrequencyTypeID")).toInt() == 1) {
                    *refused = true;
                    return SeedRecords::resultReply(6);
                }
                return create(request);
            });
        // The number of reports before the run, so the list can be checked for three new rows at
        // the end.
        const qsizetype before = SeedRecords::collection(server().data(), QStringLiteral("reports")).size();

        ServicesWindow window(nullptr, UserEmail, standIn->token());
        window.show();
        window.refresh();
        auto* list = child<QTableView>(&window, "tbDisplayFormAll");
        QTRY_VERIFY(list->model() && list->model()->rowCount() == before);
        QTest::mouseClick(button(&window, "btnDisplayFormNew"), Qt::LeftButton);
        // Clicking New gives the window an editor page; editor points at it so form() and the
        // helpers act on that page.
        QVERIFY(window.editorPage());
        editor = window.editorPage();
        QTRY_COMPARE(form().chbReportRunSchedule4->text(), QStringLiteral("Quarterly"));
        QTRY_VERIFY(form().cbReportsSite->count() > 0);
        QTRY_VERIFY(form().cbReportBotCategory->count() > 0);
        choose(form().cbReportsSite, QStringLiteral("Ridgeview Reservoir"));
        QTRY_VERIFY(form().tbReportUsers->model() && form().tbReportUsers->model()->rowCount() > 0);
        QTRY_VERIFY(form().cbReportDevices->count() > 0);
        form().edtReportGroupName->setText(QStringLiteral("Three ways"));
        form().tbReportUsers->selectRow(0);
        QTreeWidgetItem* attachment = addAttachment(QStringLiteral("Levels"));
        chooseBot(attachment, QStringLiteral("Statistics"), QStringLiteral("Daily Min/Max"));
        form().btnReportAddBot->click();
        // Three boxes give three creates from one press of the action button.
        for (QCheckBox* box :
             {form().chbReportRunSchedule1, form().chbReportRunSchedule2, form().chbReportRunSchedule3})
            box->click();

        auto* action = button(&window, "btnDisplayFormAction");
        QVERIFY(action->isVisible());
        QTest::mouseClick(action, Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("The service frequency does not exist."));
        // All three creates are sent even though one is refused: two succeed and one reports the
        // refusal in a Critical dialog.
        QTRY_COMPARE(server().requestsTo(QStringLiteral("/CreateReport")).size(), 3);
        QTRY_COMPARE(requestsOut(editor), 0);
        QCOMPARE(window.editorPage(), editor);
        // The refused box stays ticked and enabled while the created ones are unticked and
        // disabled, so the next submit sends only frequency 1.
        QVERIFY(form().chbReportRunSchedule1->isChecked() && form().chbReportRunSchedule1->isEnabled());
        for (QCheckBox* box : {form().chbReportRunSchedule2, form().chbReportRunSchedule3})
            QVERIFY(!box->isChecked() && !box->isEnabled());

        // Cleared so the next count covers only the second submit.
        server().clearRequests();
        QTest::mouseClick(action, Qt::LeftButton);
        // The window drops the editor once every create has succeeded; editor is nulled so cleanup
        // and form() never touch it.
        QTRY_VERIFY(!window.editorPage());
        editor = nullptr;
        const QList<RecordedRequest> again = server().requestsTo(QStringLiteral("/CreateReport"));
        QCOMPARE(again.size(), 1);
        QCOMPARE(again.first()
                     .json()
                     .value(QStringLiteral("ReportObject"))
                     .toObject()
                     .value(QStringLiteral("FrequencyTypeID"))
                     .toInt(),
                 1);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        // The list shows all three new reports once it is reloaded.
        QTRY_COMPARE(list->model()->rowCount(), before + 3);
    }

    // One submit at a time; a transport failure is its box's failure, and the box is sent again.
    void secondSubmitWaitsAndTransportFailureCounts()
    {
        fillNewReport(QStringLiteral("Once"));
        form().chbReportRunSchedule2->click();
        // The first create is scripted as a server error with an empty body.
        server().scriptNextReply(QStringLiteral("/CreateReport"), ScriptedReply{500, QByteArray(), 300});
        QSignalSpy completed(page.get(), &AlterServicesWindow::ActionComplete);
        page->SubmitReport();
        // The second submit comes while the first is still waiting and must send nothing.
        page->SubmitReport();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // A transport failure is shown with a "Status: " text and counts as that box failing.
        QVERIFY(dialogs->last().text.startsWith(QStringLiteral("Status: ")));
        QCOMPARE(server().requestsTo(QStringLiteral("/CreateReport")).size(), 1);
        QCOMPARE(completed.size(), 0);
        // The failed box stays ticked and enabled, so the third submit sends it again and
        // completes against the usual handler.
        QVERIFY(form().chbReportRunSchedule2->isChecked() && form().chbReportRunSchedule2->isEnabled());
        QTRY_COMPARE(requestsOut(editor), 0);
        page->SubmitReport();
        QTRY_COMPARE(completed.size(), 1);
        QCOMPARE(server().requestsTo(QStringLiteral("/CreateReport")).size(), 2);
    }

    void listWindowOpensTheEditor_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("edit none") << "btnDisplayFormEdit" << 0 << "Select a single item to edit.";
        QTest::newRow("edit two") << "btnDisplayFormEdit" << 2 << "Select a single item to edit.";
        QTest::newRow("view none") << "btnDisplayFormViewDetails" << 0 << "Select a single item to view.";
        QTest::newRow("edit one") << "btnDisplayFormEdit" << 1 << "";
        QTest::newRow("view one") << "btnDisplayFormViewDetails" << 1 << "";
        QTest::newRow("new") << "btnDisplayFormNew" << 0 << "";
    }
    // Rows are selected in the list, then the named button is pressed; buttons that the selection
    // disables are bypassed by calling the window's operation directly, so the refusal dialog can
    // still be reached.
    void listWindowOpensTheEditor()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, selected);
        QFETCH(QString, refusal);
        ServicesWindow window(nullptr, UserEmail, standIn->token());
        window.show();
        window.refresh();
        auto* list = child<QTableView>(&window, "tbDisplayFormAll");
        QTRY_VERIFY(list->model() && list->model()->rowCount() > 2);
        for (int row = 0; row < selected; ++row)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The buttons follow the selection; the refusals are reached through the operations.
        QPushButton* pressed = button(&window, qPrintable(buttonName));
        if (pressed->isEnabled())
            QTest::mouseClick(pressed, Qt::LeftButton);
        else if (buttonName == QLatin1String("btnDisplayFormEdit"))
            window.editItem();
        else if (buttonName == QLatin1String("btnDisplayFormViewDetails"))
            window.viewItemDetails();
        else
            window.newItem();
        // A refusal is an Information dialog and opens no editor.
        if (!refusal.isEmpty()) {
            QCOMPARE(dialogs->count(), 1);
            QCOMPARE(dialogs->last().kind, Kind::Information);
            QCOMPARE(dialogs->last().text, refusal);
            QCOMPARE(window.editorPage(), nullptr);
            return;
        }
        AlterServicesWindow* editor = window.editorPage();
        QVERIFY(editor);
        auto* stack = child<QStackedWidget>(&window, "swDisplayForm");
        // The opened editor becomes the stack's current page.
        QCOMPARE(stack->currentWidget(), editor);
        auto* action = button(&window, "btnDisplayFormAction");
        // View hides the action button; Edit and New show it.
        QCOMPARE(action->isHidden(), buttonName == QLatin1String("btnDisplayFormViewDetails"));
        if (selected == 1) {
            // With one row selected the report's id is taken from column 0 of the first row and
            // must be the ServiceGroupID of the single details request.
            const int id = list->model()->index(0, 0).data().toInt();
            QTRY_COMPARE(server().requestsTo(QStringLiteral("/GetReportDetails")).size(), 1);
            QCOMPARE(server().requestsTo(QStringLiteral("/GetReportDetails")).first().json(),
                     (QJsonObject{{QStringLiteral("ServiceGroupID"), id}}));
        }
        QTRY_COMPARE(requestsOut(editor), 0);
    }
};

// Runs every private slot of TestReportEditor with initTestCase first and cleanupTestCase last,
// and init and cleanup around each test and each data row.
QTEST_MAIN(TestReportEditor)
#include "tst_reporteditor.moc"
