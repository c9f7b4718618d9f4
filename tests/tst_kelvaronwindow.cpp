/*
 * Exercises the Kelvaron device window against the fixture's server. Each test starts from a new
 * fixture, scripted dialogs and a shown window whose list has loaded six rows. Tests select rows
 * in the list table and press the window's buttons. They then check four things: the pages pushed
 * onto the stacked widget, the requests the server recorded, the dialogs and toasts shown, and the
 * devices the server stores. Helpers find child widgets by object name, and openReview waits until
 * a review page shows the selected IDs with no requests outstanding. cleanup tears everything down
 * in a fixed order and checks that no override cursor is left behind.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/kelvaron/AlterKelvaronWindow.h"
#include "Frontend/kelvaron/KelvaronWindow.h"
#include "Frontend/kelvaron/RevisedKelvaronWindow.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Deletes and enable/disable requests must carry this address back as UserEmail.
const QString UserEmail = QStringLiteral("ann@example.invalid");
// Every endpoint path is built from this prefix, and requestsTo matches recorded requests by the
// full path.
const QString Prefix = QStringLiteral("/KelvaronController/");
const QString ListPath = Prefix + "GetKelvaronDevices";
const QString DeletePath = Prefix + "DeleteKelvaron";
const QString EnableDisablePath = Prefix + "EnableDisableKelvaron";
// Three device IDs held in the server's data; select() finds their rows by matching the text of
// column 0.
const QString Ridgeview = QStringLiteral("00A4C1384072");
const QString Eastgate = QStringLiteral("00A4C13861A2");
const QString Meridian = QStringLiteral("00A4C13882BF");

} // namespace

class TestKelvaronWindow : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<KelvaronWindow> window;

    StandInServer& server() { return standIn->server(); }
    // Index 0 of the stack below is the page holding this table.
    QTableView* list() { return child<QTableView>(window.get(), "tbDisplayFormAll"); }
    // Edit pushes two pages onto this stack (count 3), and View pushes one (count 2).
    QStackedWidget* stack() { return child<QStackedWidget>(window.get(), "swDisplayForm"); }
    // The action button's text and enabled state follow whichever page is current.
    QPushButton* action() { return button(window.get(), "btnDisplayFormAction"); }

    QStringList listedIds()
    {
        // IDs come in model row order, so indexOf gives the row to select.
        QStringList ids;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            ids << list()->model()->index(row, 0).data().toString();
        return ids;
    }
    void select(const QStringList& ids)
    {
        // Clearing first makes the selection exactly the given IDs.
        list()->clearSelection();
        for (const QString& id : ids) {
            // indexOf gives -1 for an ID not listed; the qsizetype result is narrowed to int.
            const int row = int(listedIds().indexOf(id));
            // QVERIFY2 returns only from this helper: the test is marked failed, but the caller
            // carries on.
            QVERIFY2(row >= 0, qPrintable(id));
            // Select with Rows adds each whole row without dropping earlier ones, so several IDs
            // build up one selection.
            list()->selectionModel()->select(list()->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    QJsonObject stored(const QString& id)
    {
        // Reads the server's live copy, so it reflects the changes made by deletes and updates.
        for (const QJsonValue& v : server().data().value("kelvaronDevices").toArray())
            if (v.toObject().value("DeviceID").toString() == id)
                return v.toObject();
        // An ID not stored gives an empty object, whose fields read as 0 or false.
        return {};
    }
    // The review page with every panel filled.
    RevisedKelvaronWindow* openReview(const char* buttonName, const QStringList& ids)
    {
        select(ids);
        QTest::mouseClick(button(window.get(), buttonName), Qt::LeftButton);
        // Returns null when the button opened no review page, for example when nothing valid was
        // selected.
        auto* page = window->findChild<RevisedKelvaronWindow*>();
        if (!page)
            return nullptr;
        if (!QTest::qWaitFor([&] {
                QStringList shown;
                for (QLineEdit* uid : page->findChildren<QLineEdit*>("edtKelvaronUID"))
                    shown << uid->text();
                // Both conditions must hold: no request outstanding on the page, and the panels'
                // UIDs equal to the IDs in selection order.
                return requestsOut(page) == 0 && shown == ids;
            }))
            qWarning("review panels did not fill");
        return page;
    }

private slots:
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // Toasts are held before the window exists, so toastTexts() can collect every toast it
        // shows.
        holdToasts();
        window = std::make_unique<KelvaronWindow>(nullptr, UserEmail, standIn->token());
        window->resize(1400, 1000);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The list loads by request; QTRY_COMPARE waits for all six devices to arrive.
        window->refresh();
        QTRY_COMPARE(list()->model()->rowCount(), 6);
    }
    void cleanup()
    {
        // The window goes first, before toasts are released and the dialogs and fixture it uses
        // are destroyed.
        window.reset();
        releaseToasts();
        dialogs.reset();
        standIn.reset();
        // A busy cursor left set by any page would still be on the application here.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void editOpensDetailsAndSettings()
    {
        // A post that names no capacity: the box must be entered.
        forgetPostedCapacity(server(), Ridgeview);
        select({Ridgeview});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QVERIFY(button(window.get(), "btnDisplayFormSetup")->isVisible());
        QVERIFY(button(window.get(), "btnDisplayFormSettings")->isVisible());
        // The list stays current and the action stays disabled until a sub-page is chosen.
        QCOMPARE(stack()->count(), 3);
        QCOMPARE(stack()->currentIndex(), 0);
        QVERIFY(!action()->isEnabled());
        QCOMPARE(action()->text(), QStringLiteral("Update"));

        QTest::mouseClick(button(window.get(), "btnDisplayFormSetup"), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), 1);
        QVERIFY(action()->isEnabled());
        // The UID arrives with a server reply, hence the wait.
        QTRY_COMPARE(child<QLineEdit>(stack()->widget(1), "edtKelvaronUID")->text(), Ridgeview);

        QTest::mouseClick(button(window.get(), "btnDisplayFormSettings"), Qt::LeftButton);
        QCOMPARE(stack()->currentIndex(), 2);
        QTest::mouseClick(action(), Qt::LeftButton);
        // Update with no capacity only warns; the request count below shows nothing was sent.
        QCOMPARE(dialogs->last().text, QStringLiteral("Please enter a battery capacity."));
        child<QSpinBox>(stack()->widget(2), "sbKelvaronInverterBatteryCapacity")->setValue(9);
        // The count before the update lets the reload that follows be checked as exactly one more.
        const int loads = server().requestsTo(ListPath).size();
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(toastTexts(), QStringList{"Battery capacity updated."});
        // Both Edit pages close and the list loads again.
        QTRY_COMPARE(stack()->count(), 1);
        QTRY_COMPARE(server().requestsTo(ListPath).size(), loads + 1);
        QCOMPARE(stored(Ridgeview).value("BatteryCapacity").toInt(), 9);
        QCOMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").size(), 1);
    }

    // Settings shows the capacity of the device's latest settings post; Update sends it unchanged.
    void settingsUpdateKeepsThePostedCapacity()
    {
        select({Ridgeview});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QTest::mouseClick(button(window.get(), "btnDisplayFormSettings"), Qt::LeftButton);
        QWidget* settings = stack()->widget(2);
        // The spin box is read only after the settings page's requests end; 5 is the capacity in
        // the device's latest post.
        QTRY_COMPARE(requestsOut(settings), 0);
        QCOMPARE(child<QSpinBox>(settings, "sbKelvaronInverterBatteryCapacity")->value(), 5);

        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(toastTexts(), QStringList{"Battery capacity updated."});
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").size(), 1);
        // Compared byte for byte: the body is indented JSON, and QJsonObject writes its keys
        // sorted, so Capacity comes before DeviceID.
        QCOMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").constLast().body,
                 QByteArray("{\n    \"Capacity\": 5,\n    \"DeviceID\": \"00A4C1384072\"\n}\n"));
        QCOMPARE(stored(Ridgeview).value("BatteryCapacity").toInt(), 5);
    }

    // The posts of a device whose pages were closed come late and fill nothing of the next device's.
    void anEarlierDevicesLatePostFillsNothing()
    {
        const QString post = Prefix + "GetLatestSettingsPost";
        // A post that reports a capacity of 77 for the device whose pages will be closed.
        const QByteArray earlier = R"({"Status": true, "Message": "Success", "Info": [
            {"ParameterName": "Battery Capacity", "Parameter": "BATCAP", "Formula": "x", "LatestValue": "77",
             "DesiredValue": "77", "MostRecentPost": "2026-12-14T06:05:00"}]})";
        // Scripted replies for the next two latest-post requests, one for each of the two Edit
        // pages.
        for (int page = 0; page < 2; ++page)
            server().scriptNextReply(post, ScriptedReply{200, earlier, 300});
        select({Ridgeview});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        // QPointer becomes null once the settings page is deleted, which the wait at the next
        // check relies on.
        QPointer<QWidget> ridgeview = stack()->widget(2);
        QTRY_COMPARE(server().requestsTo(post).size(), 2);
        QTest::mouseClick(button(window.get(), "btnDisplayFormCancelAction"), Qt::LeftButton);
        // The closed pages are gone before their posts come; the list has loaded again.
        QTRY_VERIFY(!ridgeview);
        // No requests left on the window means the list reload after Cancel has finished.
        QTRY_COMPARE(requestsOut(window.get()), 0);

        select({Eastgate});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEdit"), Qt::LeftButton);
        QTest::mouseClick(button(window.get(), "btnDisplayFormSettings"), Qt::LeftButton);
        QWidget* settings = stack()->widget(2);
        QTRY_COMPARE(requestsOut(settings), 0);
        // Four latest-post requests, two from each Edit.
        QCOMPARE(server().requestsTo(post).size(), 4);
        // 10 rather than 77 shows the late replies filled nothing of the second device's pages.
        QCOMPARE(child<QSpinBox>(settings, "sbKelvaronInverterBatteryCapacity")->value(), 10);
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").size(), 1);
        QCOMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").constLast().body,
                 QByteArray("{\n    \"Capacity\": 10,\n    \"DeviceID\": \"00A4C13861A2\"\n}\n"));
    }

    void editOfTwoRowsOpensNothing()
    {
        select({Ridgeview, Eastgate});
        // Called directly, with two rows selected, to reach the single-row check.
        window->btnDisplayFormEditClicked();
        QCOMPARE(dialogs->count(Kind::Information), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Select a single item to edit."));
        // The sub-buttons stay visible, but clicking them opens and enables nothing.
        QVERIFY(button(window.get(), "btnDisplayFormSetup")->isVisible());
        QTest::mouseClick(button(window.get(), "btnDisplayFormSetup"), Qt::LeftButton);
        QTest::mouseClick(button(window.get(), "btnDisplayFormSettings"), Qt::LeftButton);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->currentIndex(), 0);
        QVERIFY(!action()->isEnabled());

        // Each Edit connects nothing twice: one click of a sub-button, one page shown, one Action.
        select({Ridgeview});
        window->btnDisplayFormEditClicked();
        select({Ridgeview});
        window->btnDisplayFormEditClicked();
        // After two Edits, one click here must give exactly one page, one toast and one request;
        // doubled connections would give two.
        QTest::mouseClick(button(window.get(), "btnDisplayFormSettings"), Qt::LeftButton);
        child<QSpinBox>(stack()->widget(2), "sbKelvaronInverterBatteryCapacity")->setValue(3);
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(toastTexts().size(), 1);
        QCOMPARE(server().requestsTo(Prefix + "SetBatCapacitySetting").size(), 1);
    }

    void viewNeedsOneRowAndRefreshes()
    {
        list()->clearSelection();
        // With no row selected, View only shows an information dialog.
        window->btnDisplayFormViewDetailsClicked();
        QCOMPARE(dialogs->last().text, QStringLiteral("Select a single item to view."));
        QCOMPARE(stack()->count(), 1);

        select({Meridian});
        QTest::mouseClick(button(window.get(), "btnDisplayFormViewDetails"), Qt::LeftButton);
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(action()->text(), QStringLiteral("Refresh"));
        auto* page = stack()->widget(1);
        QTRY_COMPARE(child<QTableView>(page, "tbKelvaronLatestPost")->model()->rowCount(), 2);
        QTRY_COMPARE(requestsOut(page), 0);
        // Refresh on the view page asks again for the latest post only: details stay at one
        // request and the page stays open.
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(server().requestsTo(Prefix + "GetLatestSettingsPost").size(), 2);
        QCOMPARE(server().requestsTo(Prefix + "GetKelvaronDetails").size(), 1);
        QCOMPARE(stack()->count(), 2);

        // Refresh closes the page.
        window->refresh();
        QTRY_COMPARE(stack()->count(), 1);
    }

    void deletesOneAtATimeAndRetriesOnlyWhatFailed()
    {
        RevisedKelvaronWindow* page = openReview("btnDisplayFormDelete", {Ridgeview, Eastgate, Meridian});
        QVERIFY(page);
        QCOMPARE(action()->text(), QStringLiteral("Delete"));
        QCOMPARE(server().requestsTo(Prefix + "GetKelvaronDetails").size(), 3);
        // At least one frame for each of the three devices under review.
        QCOMPARE(page->findChildren<QFrame*>().size() >= 3, true);

        // The server no longer knows the second device when its delete comes.
        QJsonArray devices = server().data().value("kelvaronDevices").toArray();
        // Takes Eastgate as the second stored device and keeps it for restoring later.
        const QJsonValue eastgate = devices.takeAt(1);
        server().data().insert("kelvaronDevices", devices);

        QSignalSpy complete(page, &RevisedKelvaronWindow::ActionComplete);
        // An empty reason is sent as "No reason provided", as the loop below checks.
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to delete 3 Kelvaron device(s)?\r\nReason:"));
        // All three deletes go out, one request per device, in selection order.
        QTRY_COMPARE(server().requestsTo(DeletePath).size(), 3);
        QTRY_COMPARE(toastTexts().size(), 2);
        QCOMPARE(toastTexts(),
                 (QStringList{"Ridgeview Inverter 1: Kelvaron device(s) deleted successfully.",
                              "Meridian Inverter 1: Kelvaron device(s) deleted successfully."}));
        // The one failure is reported in a critical dialog naming the device, while the two
        // successes are toasts.
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Eastgate Inverter 1: The Kelvaron device could not be found."));
        QStringList sent;
        for (const RecordedRequest& request : server().requestsTo(DeletePath)) {
            sent << request.json().value("DeviceID").toString();
            QCOMPARE(request.json().value("Reason").toString(), QStringLiteral("No reason provided"));
            QCOMPARE(request.json().value("UserEmail").toString(), UserEmail);
        }
        QCOMPARE(sent, (QStringList{Ridgeview, Eastgate, Meridian}));
        // Because one delete failed, ActionComplete is not emitted and the review page stays
        // current.
        QCOMPARE(complete.count(), 0);
        QCOMPARE(stack()->currentWidget(), page);

        // Back on the server, the retry sends only the device that failed and then completes.
        devices = server().data().value("kelvaronDevices").toArray();
        // Eastgate is restored so that the retry can succeed.
        devices.append(eastgate);
        server().data().insert("kelvaronDevices", devices);
        dialogs->answer(QStringLiteral("Decommissioned"));
        QTest::mouseClick(action(), Qt::LeftButton);
        // The confirmation now counts only the device that failed.
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to delete 1 Kelvaron device(s)?\r\nReason:"));
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(server().requestsTo(DeletePath).size(), 4);
        QCOMPARE(
            server().requestsTo(DeletePath).constLast().json(),
            (QJsonObject{{"DeviceID", Eastgate}, {"Reason", "Decommissioned"}, {"UserEmail", UserEmail}}));
        // After completing, the page closes and the list reloads without Eastgate.
        QTRY_COMPARE(stack()->count(), 1);
        QTRY_COMPARE(list()->model()->rowCount(), 3);
        QVERIFY(!listedIds().contains(Eastgate));

        // The deleted devices wait to be set up again.
        AlterKelvaronWindow create(nullptr, UserEmail, false, false, QString());
        QTRY_COMPARE(child<QComboBox>(&create, "cbKelvaronSerialNumber")->count(), 5);
    }

    void deleteWaitsForItsReply()
    {
        RevisedKelvaronWindow* page = openReview("btnDisplayFormDelete", {Ridgeview});
        QVERIFY(page);
        // A delayed delete reply keeps the first confirmation in flight while the second
        // ConfirmAction is called.
        server().scriptNextReply(DeletePath,
                                 ScriptedReply{200, R"({"Status": true, "Message": "", "Info": null})", 300});
        dialogs->answer(QStringLiteral("Once"));
        page->ConfirmAction();
        page->ConfirmAction();
        // The second ConfirmAction asks for no reason while the first is pending, and it sends
        // nothing.
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QSignalSpy complete(page, &RevisedKelvaronWindow::ActionComplete);
        // wait() spins the event loop until ActionComplete arrives or the default timeout passes.
        QVERIFY(complete.wait());
        QCOMPARE(server().requestsTo(DeletePath).size(), 1);
    }

    void enablesAndDisablesInOneRequest()
    {
        RevisedKelvaronWindow* page = openReview("btnDisplayFormEnableDisable", {Meridian, Ridgeview});
        QVERIFY(page);
        QCOMPARE(action()->text(), QStringLiteral("Enable/Disable"));
        QStringList sites;
        for (QLineEdit* site : page->findChildren<QLineEdit*>("edtKelvaronSite"))
            sites << site->text();
        // Panels follow selection order, so Meridian's site comes first.
        QCOMPARE(sites, (QStringList{"Meridian Towers", "Ridgeview Reservoir"}));
        dialogs->answer(QString());
        QTest::mouseClick(action(), Qt::LeftButton);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want to enable/disable 2 Kelvaron device(s)?\r\nReason:"));
        QTRY_COMPARE(toastTexts(), QStringList{"Enable/Disable successful."});
        // Unlike delete, one request carries every selected ID, in selection order.
        QCOMPARE(server().requestsTo(EnableDisablePath).size(), 1);
        QCOMPARE(server().requestsTo(EnableDisablePath).constLast().json(),
                 (QJsonObject{{"DeviceIDs", QJsonArray{Meridian, Ridgeview}},
                              {"Reason", "No reason provided"},
                              {"UserEmail", UserEmail}}));
        // After the request, both devices are stored as disabled.
        QCOMPARE(stored(Meridian).value("IsEnabled").toBool(), false);
        QCOMPARE(stored(Ridgeview).value("IsEnabled").toBool(), false);
        QTRY_COMPARE(stack()->count(), 1);
    }

    void failedPanelAndFailedEnableDisable()
    {
        // Only the first details request fails, so only the first panel stays empty.
        server().scriptNextReply(
            Prefix + "GetKelvaronDetails",
            ScriptedReply{200, R"({"Status": false, "Message": "Details unavailable"})"});
        select({Ridgeview, Eastgate});
        QTest::mouseClick(button(window.get(), "btnDisplayFormEnableDisable"), Qt::LeftButton);
        auto* page = window->findChild<RevisedKelvaronWindow*>();
        QVERIFY(page);
        QTRY_COMPARE(server().requestsTo(Prefix + "GetKelvaronDetails").size(), 2);
        QTRY_COMPARE(requestsOut(page), 0);
        // The server's failure message is shown unchanged in a warning.
        QCOMPARE(dialogs->count(Kind::Warning), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Details unavailable"));
        // The second panel is filled when its answer has been read, which may come after the counts above.
        const auto uids = [page] {
            QStringList shown;
            for (QLineEdit* uid : page->findChildren<QLineEdit*>("edtKelvaronUID"))
                shown << uid->text();
            return shown;
        };
        // The failed panel shows an empty UID, and the second panel shows Eastgate.
        QTRY_COMPARE(uids(), (QStringList{QString(), Eastgate}));

        // The enable/disable reply reports failure with the message Locked.
        server().scriptNextReply(EnableDisablePath,
                                 ScriptedReply{200, R"({"Status": false, "Message": "Locked"})"});
        dialogs->answer(QStringLiteral("Try"));
        QTest::mouseClick(action(), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        // The failure text is the server's message followed by CRLF, and the page stays current
        // for another try.
        QCOMPARE(dialogs->last().text, QStringLiteral("Locked\r\n"));
        QCOMPARE(stack()->currentWidget(), page);
    }
};

// QTEST_MAIN builds the application and runs each test slot between init and cleanup.
QTEST_MAIN(TestKelvaronWindow)
#include "tst_kelvaronwindow.moc"
