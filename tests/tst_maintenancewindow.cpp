/*
 * Drives a MaintenanceDeviceWindow through its widgets as a user would, and checks both what the
 * page shows and the exact requests it sends to the StandInFixture. The fixture records every
 * request by path and can be scripted to answer the next request on a path with a given status and
 * body. Each test reloads the seed and clears the record in init, then calls open(), which can pin
 * Clock to a known moment so the default dates are predictable, and waits until no request is
 * outstanding. ScriptedDialogs captures message boxes and save dialogs and hands back queued
 * answers, while held toasts are read through toastTexts. cleanup waits for outstanding requests
 * before it destroys the page, so that no late reply lands in the next test.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/MaintenanceDeviceWindow.h"
#include "api/ApiSettings.h"
#include "common/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// A temperature logger of Harbour Cold Storage with two maintenance schedules and two ignore
// schedules in the seed.
const QString Logger = QStringLiteral("00A4C13871DB");
// Passed to the page as the signed-in user; it comes back in every UserEmail field and in the
// export file's Requested By row.
const QString Email = QStringLiteral("ann@example.invalid");

// A body that is not a JSON object parses to an empty object, so a wrong body shows up as a failed
// comparison rather than a crash.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Clicks column 1 because column 0 is the hidden id column in both schedule tables, as
// openingRequestsFillThePage checks.
void clickRow(QTableView* view, int row)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

// Chooses the row of the combo box as the user would: the activated signal fires.
void choose(QComboBox* box, const QString& text)
{
    const int row = box->findText(text);
    // On a missing text, QVERIFY2 fails the test with that text as its message and returns only
    // from this helper.
    QVERIFY2(row >= 0, qPrintable(text));
    box->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to make any
    // handler on activated run as it would for a real pick.
    emit box->activated(row);
}

// A file that cannot be opened yields the marker "<missing>", so a missing export shows up as a
// readable mismatch in QCOMPARE.
QByteArray fileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestMaintenanceWindow : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole run; each test still resets its data by loading the seed in init.
    std::unique_ptr<StandInFixture> standIn;
    // Recreated for each test, so dialog counts and queued answers start empty.
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Created by open() and destroyed in cleanup, after its requests are answered.
    std::unique_ptr<MaintenanceDeviceWindow> page;
    // A fresh directory for each test, holding the exported CSV files; it is removed along with
    // the object.
    std::unique_ptr<QTemporaryDir> directory;

    // Finds a named child of the page through child(); the untyped overload below serves the
    // enabled checks, which need no concrete widget type.
    template <typename T> T* w(const char* name) { return child<T>(page.get(), name); }
    QWidget* w(const char* name) { return child<QWidget>(page.get(), name); }
    // Requests recorded for one path since the record was last cleared.
    QList<RecordedRequest> sent(const QString& path) { return (*standIn)->requestsTo(path); }

    // Opens the page on a device at the given moment and waits until its six opening requests are answered.
    bool open(const QString& device = Logger, const QDateTime& at = QDateTime())
    {
        // Without a valid moment, the clock is left as cleanup last set it.
        if (at.isValid())
            Clock::set([at] { return at; });
        page = std::make_unique<MaintenanceDeviceWindow>(nullptr, Email, device, QStringLiteral("token"));
        // A fixed size, so that the tables are laid out and the rects used by clickRow are real.
        page->resize(1231, 754);
        page->show();
        // Returns false when requests are still out at qWaitFor's default timeout; callers wrap
        // the call in QVERIFY.
        return QTest::qWaitFor([&] { return requestsOut(page.get()) == 0; });
    }

    // Number of schedules currently loaded in the named table.
    int scheduleRows(const char* table) { return w<QTableView>(table)->model()->rowCount(); }

private slots:
    void initTestCase() { standIn = std::make_unique<StandInFixture>(); }
    void cleanupTestCase() { standIn.reset(); }
    void init()
    {
        // Each test starts from the seed.
        QVERIFY((*standIn)->loadSeed());
        (*standIn)->clearRequests();
        // holdToasts keeps toasts so that toastTexts can list them; releaseToasts in cleanup
        // undoes this.
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
        directory = std::make_unique<QTemporaryDir>();
        QVERIFY(directory->isValid());
    }
    void cleanup()
    {
        // Waiting for the page's replies before destroying it keeps a late reply out of the next
        // test's record and dialogs.
        if (page)
            QTRY_COMPARE(requestsOut(page.get()), 0);
        page.reset();
        // Unpins the clock, so a moment set by one test does not carry into the next.
        Clock::set({});
        releaseToasts();
        dialogs.reset();
        // Fails if any operation left the busy cursor set.
        QTRY_COMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void defaultDates_data()
    {
        QTest::addColumn<QDateTime>("opened");
        QTest::addColumn<QDateTime>("exportFrom");
        QTest::addColumn<QDateTime>("exportTo");
        QTest::addColumn<QDate>("scheduleStart");
        // Opened at 10:15:37, the export end is two hours on, at 12:15:37 with the seconds kept.
        // The start is 02:00 seven days before that end date, and the schedule starts on the end's
        // date.
        QTest::newRow("10:15 on 2025-03-10")
            << QDateTime(QDate(2025, 3, 10), QTime(10, 15, 37)) << QDateTime(QDate(2025, 3, 3), QTime(2, 0))
            << QDateTime(QDate(2025, 3, 10), QTime(12, 15, 37)) << QDate(2025, 3, 10);
        // Opened at 23:00, the end is 01:00 the next day. So the start becomes 02:00 seven days
        // before that next day, and the schedule start also moves to the next day.
        QTest::newRow("23:00: two hours on is the next day")
            << QDateTime(QDate(2025, 3, 10), QTime(23, 0)) << QDateTime(QDate(2025, 3, 4), QTime(2, 0))
            << QDateTime(QDate(2025, 3, 11), QTime(1, 0)) << QDate(2025, 3, 11);
    }

    // The edits show dates but keep the whole date-times; the e-mailed export sends them whole.
    void defaultDates()
    {
        QFETCH(QDateTime, opened);
        QFETCH(QDateTime, exportFrom);
        QFETCH(QDateTime, exportTo);
        QVERIFY(open(Logger, opened));
        QCOMPARE(w<QDateEdit>("dtDeviceEmailExportStartDate")->dateTime(), exportFrom);
        QCOMPARE(w<QDateEdit>("dtDeviceLocalExportStartDate")->dateTime(), exportFrom);
        QCOMPARE(w<QDateEdit>("dtDeviceEmailExportEndDate")->dateTime(), exportTo);
        QCOMPARE(w<QDateEdit>("dtDeviceLocalExportEndDate")->dateTime(), exportTo);
        // QTEST reads the expected value from the data column named scheduleStart.
        QTEST(w<QDateEdit>("dtDeviceMaintenanceStartDate")->date(), "scheduleStart");
        // The default end date is a fixed far-future date; it comes back as EndDate in create
        // requests.
        QCOMPARE(w<QDateEdit>("dtDeviceMaintenanceEndDate")->date(), QDate(9999, 12, 30));
        // The default window of 08:00 to 14:00 is sent as StartTime and EndTime by creates that
        // leave the times alone.
        QCOMPARE(w<QTimeEdit>("tDevceMaintenanceStartTime")->time(), QTime(8, 0));
        QCOMPARE(w<QTimeEdit>("tDeviceMaintenanceEndTime")->time(), QTime(14, 0));

        // The seeded reply succeeds, so this click leads to a toast rather than a dialog.
        QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceEmailExport"), Qt::LeftButton);
        QTRY_COMPARE(sent("/ReportingController/DeviceDataExport").size(), 1);
        // No zone suffix is used: the body carries the wall-clock values with seconds, so 12:15:37
        // is sent as 12:15:37.
        const QString format = QStringLiteral("yyyy-MM-ddThh:mm:ss");
        QCOMPARE(bodyOf(sent("/ReportingController/DeviceDataExport").first()),
                 (QJsonObject{{"DeviceID", Logger},
                              {"UserEmail", Email},
                              {"StartDate", exportFrom.toString(format)},
                              {"EndDate", exportTo.toString(format)}}));
        QTRY_COMPARE(toastTexts(),
                     QStringList{"The data export of " + Logger + " will be e-mailed to " + Email + "."});
    }

    // The e-mailed export sends any two dates, an end before the start too, and shows the server's answer.
    void emailedExportSendsAnyDates()
    {
        QVERIFY(open(Logger, QDateTime(QDate(2025, 3, 10), QTime(10, 15))));
        // Only the date changes; the time part stays at the default end of 12:15:00 (10:15 plus
        // two hours), which is why the sent EndDate ends in 12:15:00.
        w<QDateEdit>("dtDeviceEmailExportEndDate")->setDate(QDate(2025, 3, 1));
        QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceEmailExport"), Qt::LeftButton);
        // The page does not check the order itself; the refusal comes back in the reply and is
        // shown as a dialog instead of a toast.
        QTRY_COMPARE(dialogs->count(), 1);
        QCOMPARE(bodyOf(sent("/ReportingController/DeviceDataExport").first()).value("EndDate").toString(),
                 QStringLiteral("2025-03-01T12:15:00"));
        QCOMPARE(dialogs->last().text, QStringLiteral("Invalid date range supplied."));
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    }

    void openingRequestsFillThePage()
    {
        QVERIFY(open());
        // The four device-specific lists each carry only DeviceID and no JWT header; the two
        // shared lookup lists below are only counted.
        for (const char* path : {"/GetDeviceDetail", "/GetDeviceParameters", "/GetDeviceIgnoreSchedule",
                                 "/GetDeviceMaintenance"}) {
            QCOMPARE(sent(path).size(), 1);
            QCOMPARE(bodyOf(sent(path).first()), (QJsonObject{{"DeviceID", Logger}}));
            QVERIFY(!sent(path).first().hasHeader("JWT"));
        }
        QCOMPARE(sent("/GetDeviceMaintenanceFrequency").size(), 1);
        QCOMPARE(sent("/GetDaysOfWeek").size(), 1);
        // A seed that succeeds throughout raises no dialog while the page opens.
        QCOMPARE(dialogs->count(), 0);

        QCOMPARE(w<QLineEdit>("edtDeviceUID")->text(), Logger);
        QCOMPARE(w<QLineEdit>("edtDeviceSerialNumber")->text(), QStringLiteral("SN-240283"));
        QCOMPARE(w<QLineEdit>("edtDeviceName")->text(), QStringLiteral("Harbour Temp 1"));
        QCOMPARE(w<QComboBox>("cbDeviceSites")->currentText(), QStringLiteral("Harbour Cold Storage"));
        QCOMPARE(w<QComboBox>("cbDeviceType")->currentText(), QStringLiteral("Temperature Logger"));
        QCOMPARE(w<QSpinBox>("sbDevicePostingTime")->value(), 30);
        // These fields are read-only on this page.
        for (const char* name : {"edtDeviceUID", "edtDeviceName", "cbDeviceSites", "sbDevicePostingTime"})
            QVERIFY(!w(name)->isEnabled());

        auto* parameters = w<QComboBox>("cbDeviceParameters");
        QCOMPARE(parameters->count(), 2);
        // The parameters are listed but none is chosen, which is the state the no-parameter
        // refusal in localExportRefusals starts from.
        QCOMPARE(parameters->currentIndex(), -1);
        QCOMPARE(parameters->itemText(0), QStringLiteral("Temperature"));
        auto* frequencies = w<QComboBox>("cbDeviceMaintenanceFrequency");
        QCOMPARE(frequencies->count(), 3);
        // No frequency is picked at first, so a create without a pick is refused, as
        // typedFrequency's first row shows.
        QCOMPARE(frequencies->currentText(), QString());

        QCOMPARE(scheduleRows("tbDeviceIgnoreSchedule"), 2);
        // Column 0 holds the schedule id: hidden from view, but it is what Delete sends (see
        // deleteSchedules).
        QVERIFY(w<QTableView>("tbDeviceIgnoreSchedule")->isColumnHidden(0));
        QCOMPARE(scheduleRows("tbDeviceMaintenanceSetup"), 2);
        QVERIFY(w<QTableView>("tbDeviceMaintenanceSetup")->isColumnHidden(0));
        // Column 5 of the maintenance table shows the frequency name, not its id.
        QCOMPARE(w<QTableView>("tbDeviceMaintenanceSetup")->model()->index(0, 5).data().toString(),
                 QStringLiteral("Weekly"));
        QCOMPARE(w<QCheckBox>("chbDay1")->text(), QStringLiteral("Monday"));
        QCOMPARE(w<QCheckBox>("chbDay7")->text(), QStringLiteral("Sunday"));
        // isEnabledTo(pWeeks) tests the box's own state while ignoring the disabled stack above
        // it, so it shows that the loaded day enabled the box.
        QVERIFY(w<QCheckBox>("chbDay7")->isEnabledTo(w("pWeeks")));
        // The iteration options stay disabled until a frequency that needs them is picked.
        QVERIFY(!w("stckIterationOptions")->isEnabled());
        // Both Delete buttons start disabled because no row is selected yet.
        QVERIFY(!w("btnDeviceIgnoreScheduleDelete")->isEnabled());
        QVERIFY(!w("btnDeviceMaintenanceDelete")->isEnabled());
    }

    void failedOpeningListsKeepThePage()
    {
        (*standIn)->scriptNextReply("/GetDeviceDetail",
                                    {200, R"({"Status":false,"Message":"Unknown device"})"});
        (*standIn)->scriptNextReply("/GetDaysOfWeek", {200, R"({"Status":false,"Message":"No days"})"});
        (*standIn)->scriptNextReply("/GetDeviceMaintenance", {500, "oops"});
        // open() still succeeds, because the failed requests are answered rather than left
        // outstanding.
        QVERIFY(open());
        QStringList texts;
        for (const ScriptedDialogs::Shown& shown : dialogs->shown())
            texts.append(shown.text);
        // Sorted because the three replies can be shown in any order.
        texts.sort();
        // The refused day list shows its Message with CR LF appended, the refused device detail
        // shows its Message as is, and the HTTP 500 shows a fixed status text instead of its body.
        QCOMPARE(texts, (QStringList{"No days\r\n", "Status: Internal server error.", "Unknown device"}));
        QCOMPARE(w<QLineEdit>("edtDeviceUID")->text(), QString());
        // When the day list is refused, the day boxes keep their placeholder caption and stay
        // disabled.
        QCOMPARE(w<QCheckBox>("chbDay1")->text(), QStringLiteral("x"));
        QVERIFY(!w<QCheckBox>("chbDay1")->isEnabledTo(w("pWeeks")));
        // The ignore schedules were not scripted, so their two seeded rows still load.
        QCOMPARE(scheduleRows("tbDeviceIgnoreSchedule"), 2);
    }

    void frequencySwitchesTheIteration()
    {
        QVERIFY(open());
        auto* stack = w<QStackedWidget>("stckIterationOptions");
        auto* frequencies = w<QComboBox>("cbDeviceMaintenanceFrequency");
        choose(frequencies, "Weekly");
        QVERIFY(stack->isEnabled());
        // Weekly needs day boxes, so the stack shows the week page.
        QCOMPARE(stack->currentWidget(), w("pWeeks"));
        choose(frequencies, "Monthly");
        QVERIFY(stack->isEnabled());
        QCOMPARE(stack->currentWidget(), w("pDate"));
        // Daily needs no iteration: the stack is disabled but stays on the date page that Monthly
        // left it on.
        choose(frequencies, "Daily");
        QVERIFY(!stack->isEnabled());
        QCOMPARE(stack->currentWidget(), w("pDate"));
    }

    // Two ticked days: two requests that differ only in DayOfWeekID, two toasts, both tables reloaded.
    void weeklyCreateSendsOneRequestADay()
    {
        // The pinned date becomes StartDate in both bodies below.
        QVERIFY(open(Logger, QDateTime(QDate(2026, 5, 4), QTime(9, 30))));
        choose(w<QComboBox>("cbDeviceMaintenanceFrequency"), "Weekly");
        w<QCheckBox>("chbDay1")->setChecked(true);
        w<QCheckBox>("chbDay3")->setChecked(true);
        QTest::mouseClick(w<QPushButton>("btnCreateDeviceMaintenance"), Qt::LeftButton);
        // One toast per request; count() counts exact matches, so both must arrive before this
        // passes.
        QTRY_COMPARE(toastTexts().count("Device maintenance schedule created successfully."), 2);
        const QList<RecordedRequest> creates = sent("/CreateDeviceMaintenance");
        QCOMPARE(creates.size(), 2);
        // The two requests can be recorded in either order, so the bodies are sorted; because they
        // differ only in DayOfWeekID, sorting puts day 1 first.
        QList<QByteArray> bodies{creates.at(0).body, creates.at(1).body};
        std::sort(bodies.begin(), bodies.end());
        // The body is compared byte for byte: indented, keys in alphabetical order, with a
        // trailing newline. FrequencyID 2 is the Weekly row, DateOfMonth is 0, and the times are
        // the 08:00 and 14:00 defaults.
        const QByteArray expected = R"({
    "DeviceMaintenanceObject": {
        "DateOfMonth": 0,
        "DayOfWeekID": 1,
        "DeviceID": "00A4C13871DB",
        "EndDate": "9999-12-30",
        "EndTime": "14:00:00",
        "FrequencyID": 2,
        "StartDate": "2026-05-04",
        "StartTime": "08:00:00"
    },
    "Reason": "New Maintenance",
    "UserEmail": "ann@example.invalid"
}
)";
        QCOMPARE(bodies.at(0), expected);
        // The second body is the first with only the day id changed, which shows that nothing else
        // varies between the per-day requests.
        QCOMPARE(bodies.at(1), QByteArray(expected).replace("\"DayOfWeekID\": 1", "\"DayOfWeekID\": 3"));
        // Each success reloads both tables; a reload drops one still owed, so the last one fills them.
        QTRY_COMPARE(requestsOut(page.get()), 0);
        // The seed's two schedules plus the two just created.
        QCOMPARE(scheduleRows("tbDeviceMaintenanceSetup"), 4);
        // A lower bound, since how many reloads went out before being dropped depends on timing.
        QVERIFY(sent("/GetDeviceIgnoreSchedule").size() >= 2);
        QCOMPARE(dialogs->count(), 0);
    }

    void oneRequestForOtherFrequencies_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<int>("frequencyID");
        QTest::addColumn<int>("dateOfMonth");
        // Daily sends one request even with a day box ticked; it never splits the request by day.
        QTest::newRow("daily, whatever boxes are ticked") << "Daily" << 1 << 0;
        // Monthly sends the spin box's 15 as DateOfMonth, while the Daily row expects 0 even
        // though sbDate also holds 15.
        QTest::newRow("monthly on the 15th") << "Monthly" << 3 << 15;
    }

    void oneRequestForOtherFrequencies()
    {
        QVERIFY(open());
        // The day box and the date are set before the frequency, so what gets sent depends only on
        // the frequency chosen afterwards.
        w<QCheckBox>("chbDay2")->setChecked(true);
        w<QSpinBox>("sbDate")->setValue(15);
        QFETCH(QString, frequency);
        choose(w<QComboBox>("cbDeviceMaintenanceFrequency"), frequency);
        // The seconds survive: 16:45:10 is sent unchanged.
        w<QTimeEdit>("tDeviceMaintenanceEndTime")->setTime(QTime(16, 45, 10));
        QTest::mouseClick(w<QPushButton>("btnCreateDeviceMaintenance"), Qt::LeftButton);
        QTRY_COMPARE(toastTexts().size(), 1);
        QCOMPARE(sent("/CreateDeviceMaintenance").size(), 1);
        const QJsonObject schedule =
            bodyOf(sent("/CreateDeviceMaintenance").first()).value("DeviceMaintenanceObject").toObject();
        QTEST(schedule.value("FrequencyID").toInt(), "frequencyID");
        QTEST(schedule.value("DateOfMonth").toInt(), "dateOfMonth");
        // Neither frequency is weekly, and both expect the fixed DayOfWeekID 8, whatever box is
        // ticked.
        QCOMPARE(schedule.value("DayOfWeekID").toInt(), 8);
        QCOMPARE(schedule.value("EndTime").toString(), QStringLiteral("16:45:10"));
    }

    // Decision 5: a typed frequency that names no row is no choice, and FrequencyID 0 is never sent; a
    // typed name of a row is that row.
    void typedFrequency_data()
    {
        QTest::addColumn<QString>("chosenFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        const QString noFrequency =
            QStringLiteral("Please select a frequency for the device maintenance iterations.");
        // An empty chosenFirst skips choose(), so nothing has been picked.
        QTest::newRow("nothing chosen") << ""
                                        << "" << noFrequency;
        QTest::newRow("no such frequency") << ""
                                           << "Fortnightly" << noFrequency;
        // Typing over an earlier pick cancels it: the Daily choice no longer counts once the text
        // names no row.
        QTest::newRow("chosen, then typed over") << "Daily"
                                                 << "Fortnightly" << noFrequency;
        // Typing Weekly matches a row, so the refusal moves on to the missing days.
        QTest::newRow("weekly without a day") << ""
                                              << "Weekly"
                                              << "Please select day(s) of the week for the schedule to run.";
        // The typed Daily replaces the Monthly pick and is sent as FrequencyID 1.
        QTest::newRow("a row's name typed") << "Monthly"
                                            << "Daily"
                                            << "";
    }

    void typedFrequency()
    {
        QFETCH(QString, chosenFirst);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QVERIFY(open());
        auto* frequencies = w<QComboBox>("cbDeviceMaintenanceFrequency");
        if (!chosenFirst.isEmpty())
            choose(frequencies, chosenFirst);
        // The text is typed into the editable combo's line edit, and Return is never pressed, so
        // no row is picked through the combo itself.
        frequencies->lineEdit()->clear();
        QTest::keyClicks(frequencies->lineEdit(), typed);
        // The typed text is never committed, so it does not become a fourth row.
        QCOMPARE(frequencies->count(), 3);
        QTest::mouseClick(w<QPushButton>("btnCreateDeviceMaintenance"), Qt::LeftButton);
        if (refusal.isEmpty()) {
            QTRY_COMPARE(sent("/CreateDeviceMaintenance").size(), 1);
            QCOMPARE(bodyOf(sent("/CreateDeviceMaintenance").first())
                         .value("DeviceMaintenanceObject")
                         .toObject()
                         .value("FrequencyID")
                         .toInt(),
                     1);
            QTRY_COMPARE(toastTexts().size(), 1);
            return;
        }
        // The refusal is raised during the click itself, so it is checked without waiting.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Information);
        QCOMPARE(dialogs->last().text, refusal);
        // Runs pending events once before checking that no create was sent.
        QTest::qWait(0);
        QCOMPARE(sent("/CreateDeviceMaintenance").size(), 0);
    }

    // A short day list: only the days it has are read; the others keep "x", stay disabled and are never
    // sent, and a missing default day is 0.
    void shortDayList()
    {
        (*standIn)->scriptNextReply("/GetDaysOfWeek",
                                    {200, R"({"Status":true,"Info":[{"DayOfWeekID":1,"Day":"Monday"},
                                     {"DayOfWeekID":2,"Day":"Tuesday"},{"DayOfWeekID":"3","Day":"Wednesday"}]})"});
        QVERIFY(open());
        QCOMPARE(w<QCheckBox>("chbDay2")->text(), QStringLiteral("Tuesday"));
        QVERIFY(w<QCheckBox>("chbDay2")->isEnabledTo(w("pWeeks")));
        QCOMPARE(w<QCheckBox>("chbDay3")->text(), QStringLiteral("Wednesday"));
        QVERIFY(!w<QCheckBox>("chbDay3")->isEnabledTo(w("pWeeks"))); // its id is no number
        // Days beyond the short list keep the placeholder caption.
        QCOMPARE(w<QCheckBox>("chbDay4")->text(), QStringLiteral("x"));
        QVERIFY(!w<QCheckBox>("chbDay4")->isEnabledTo(w("pWeeks")));

        choose(w<QComboBox>("cbDeviceMaintenanceFrequency"), "Weekly");
        // A click on a disabled box leaves it unticked.
        QTest::mouseClick(w<QCheckBox>("chbDay4"), Qt::LeftButton);
        QVERIFY(!w<QCheckBox>("chbDay4")->isChecked());
        // The Tuesday box is ticked by a real click after Weekly shows the week page.
        QTest::mouseClick(w<QCheckBox>("chbDay2"), Qt::LeftButton);
        QTest::mouseClick(w<QPushButton>("btnCreateDeviceMaintenance"), Qt::LeftButton);
        QTRY_COMPARE(toastTexts().size(), 1);
        QCOMPARE(sent("/CreateDeviceMaintenance").size(), 1);
        // The single request carries the id read from the list for the one enabled, ticked box.
        QCOMPARE(bodyOf(sent("/CreateDeviceMaintenance").first())
                     .value("DeviceMaintenanceObject")
                     .toObject()
                     .value("DayOfWeekID")
                     .toInt(),
                 2);
    }

    void deleteSchedules_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("deleteButton");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("toast");
        // Row 1 of each seeded table holds the hidden id expected in the body, and that id is the
        // only field sent.
        QTest::newRow("ignore schedule")
            << "tbDeviceIgnoreSchedule"
            << "btnDeviceIgnoreScheduleDelete"
            << "/DeleteDeviceIgnoreSchedule" << QByteArray("{\n    \"IgnoreScheduleID\": 502\n}\n")
            << "Device ignore schedule deleted successfully.";
        QTest::newRow("maintenance schedule")
            << "tbDeviceMaintenanceSetup"
            << "btnDeviceMaintenanceDelete"
            << "/DeleteDeviceMaintenanceSetup" << QByteArray("{\n    \"MaintenanceScheduleID\": 302\n}\n")
            << "Device maintenance deleted successfully.";
    }

    // A click enables Delete; Delete sends the row's hidden id and disables itself; the row goes with the
    // reload after the toast. A reload disables Delete too, so Delete never sends without a row.
    void deleteSchedules()
    {
        QFETCH(QString, table);
        QFETCH(QString, deleteButton);
        QFETCH(QString, path);
        QVERIFY(open());
        // The data columns are QStrings; the temporary made by toLatin1() lives until the end of
        // the full expression, so constData() stays valid for the lookup.
        auto* view = w<QTableView>(table.toLatin1().constData());
        auto* remove = w<QPushButton>(deleteButton.toLatin1().constData());
        clickRow(view, 1);
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        // Delete is disabled at once on the click, before any reply arrives.
        QVERIFY(!remove->isEnabled());
        QTRY_COMPARE(sent(path).size(), 1);
        QTEST(sent(path).first().body, "body");
        QFETCH(QString, toast);
        QTRY_COMPARE(toastTexts(), QStringList{toast});
        // The seed's two rows less the deleted one, once the reload after success arrives.
        QTRY_COMPARE(view->model()->rowCount(), 1);

        // Selecting the remaining row re-enables Delete, so the check below can show that a reload
        // clears the selection.
        clickRow(view, 0);
        QVERIFY(remove->isEnabled());
        (*standIn)->clearRequests();
        // Any success reloads both tables.
        QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceEmailExport"), Qt::LeftButton);
        QTRY_COMPARE(sent("/GetDeviceIgnoreSchedule").size(), 1);
        QTRY_COMPARE(requestsOut(page.get()), 0);
        QVERIFY(!remove->isEnabled());
        // After the reload the table has no current row, which is what keeps Delete from sending
        // an empty id.
        QVERIFY(!view->currentIndex().isValid());
        QTest::mouseClick(remove, Qt::LeftButton);
        // A disabled button ignores the click, so the zero is checked without waiting.
        QCOMPARE(sent(path).size(), 0);
    }

    void clearSchedules_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel sends nothing") << false;
        QTest::newRow("Ok clears, without a reason dialog") << true;
    }

    void clearSchedules()
    {
        QFETCH(bool, ok);
        QVERIFY(open());
        // The confirmation's answer is queued before the click that asks for it.
        dialogs->answer(ok);
        QTest::mouseClick(w<QPushButton>("btnClearDeviceMaintenance"), Qt::LeftButton);
        // Exactly one dialog in both branches: Ok goes straight to the request, with no prompt for
        // a reason.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want clear device 00A4C13871DB maintenace schedules."));
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        if (!ok) {
            QTest::qWait(0);
            QCOMPARE(sent("/ClearDeviceMaintenance").size(), 0);
            return;
        }
        QTRY_COMPARE(sent("/ClearDeviceMaintenance").size(), 1);
        // Reason is a fixed text because no reason is asked; the body also names the device and
        // the user.
        QCOMPARE(
            sent("/ClearDeviceMaintenance").first().body,
            QByteArray("{\n    \"DeviceID\": \"00A4C13871DB\",\n    \"Reason\": \"No reason provided\",\n"
                       "    \"UserEmail\": \"ann@example.invalid\"\n}\n"));
        QTRY_COMPARE(toastTexts(), QStringList{"Device maintenance cleared successfully."});
        // The reload after success finds no maintenance schedules.
        QTRY_COMPARE(scheduleRows("tbDeviceMaintenanceSetup"), 0);
        // Still only the confirmation: success is reported by a toast, not a message box.
        QCOMPARE(dialogs->count(), 1);
    }

    void failedChangeShowsTheServersText()
    {
        QVERIFY(open());
        (*standIn)->scriptNextReply("/ClearDeviceData", {200, R"({"Status":true,"Info":{"Status":1}})"});
        dialogs->answer(true);
        QTest::mouseClick(w<QPushButton>("btnDeviceClearData"), Qt::LeftButton);
        // Two dialogs: the confirmation, then the error.
        QTRY_COMPARE(dialogs->count(), 2);
        QCOMPARE(dialogs->last().kind, ScriptedDialogs::Kind::Critical);
        QCOMPARE(dialogs->last().text, QStringLiteral("Something went wrong clearing the devices data."));
        QCOMPARE(sent("/GetDeviceMaintenance").size(), 1); // no reload
        // A failure raises no toast either.
        QVERIFY(toastTexts().isEmpty());
    }

    void clearData_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel sends nothing") << false;
        QTest::newRow("Ok sends the device only") << true;
    }

    void clearData()
    {
        QFETCH(bool, ok);
        QVERIFY(open());
        dialogs->answer(ok);
        QTest::mouseClick(w<QPushButton>("btnDeviceClearData"), Qt::LeftButton);
        // The confirmation comes up during the click.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().text,
                 QStringLiteral("Are you sure you want clear all device's, 00A4C13871DB data."));
        if (!ok) {
            QTest::qWait(0);
            QCOMPARE(sent("/ClearDeviceData").size(), 0);
            return;
        }
        QTRY_COMPARE(sent("/ClearDeviceData").size(), 1);
        // Only the device id is sent; unlike clearing schedules, there is no reason or e-mail.
        QCOMPARE(sent("/ClearDeviceData").first().body,
                 QByteArray("{\n    \"DeviceID\": \"00A4C13871DB\"\n}\n"));
        QTRY_COMPARE(toastTexts(), QStringList{"Device data cleared successfully."});
    }

    // The file byte for byte: the particulars state the span the request covered; a cell with a quote
    // and a comma is quoted with the quote doubled; every line ends in CR LF.
    void localExportFile()
    {
        // Opened at 10:15:37, the local export edits hold 02:00 seven days back and 12:15:37
        // today.
        QVERIFY(open(Logger, QDateTime(QDate(2025, 3, 10), QTime(10, 15, 37))));
        // The clock moves on after opening, so the Date Requested row shows 10:20:05; the export
        // time is read when the file is written.
        Clock::set([] { return QDateTime(QDate(2025, 3, 10), QTime(10, 20, 5)); });
        // The second post's Parameter holds both a quote and a comma, to exercise CSV quoting.
        const QJsonArray posts{QJsonObject{{"Timestamp", "2025-03-03 00:00:00"},
                                           {"Parameter", "Temperature"},
                                           {"Value", "-4.5"},
                                           {"Unit", "°C"}},
                               QJsonObject{{"Timestamp", "2025-03-03 00:30:00"},
                                           {"Parameter", "Temp \"core\", probe"},
                                           {"Value", 12},
                                           {"Unit", "°C"}}};
        (*standIn)->scriptNextReply(
            "/GetDeviceParameterData",
            {200,
             QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", posts}}).toJson()});
        auto* parameters = w<QComboBox>("cbDeviceParameters");
        parameters->setCurrentIndex(parameters->findText("Temperature"));
        const QString name = directory->filePath("export.csv");
        // The save dialog will return this path.
        dialogs->answer(name);
        QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceLocalExport"), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(ScriptedDialogs::Kind::SaveFile), 1);
        // The save dialog is the only dialog, so no error was raised.
        QCOMPARE(dialogs->count(), 1);

        // The span is widened to whole days: 02:00 becomes 00:00:00 on the start date, and
        // 12:15:37 becomes 23:59:59 on the end date. ParameterID belongs to the chosen parameter.
        QCOMPARE(sent("/GetDeviceParameterData").first().body,
                 QByteArray("{\n    \"EndDate\": \"2025-03-10T23:59:59\",\n    \"ParameterID\": 1056,\n"
                            "    \"StartDate\": \"2025-03-03T00:00:00\"\n}\n"));
        // Eight particulars rows, each padded with empty quoted cells to the four columns of the
        // header, then one row per post. Each literal is split after \xB0 because a following C
        // would otherwise be read as part of the hex escape.
        QCOMPARE(fileBytes(name),
                 QByteArray("\"Site Name:\",\"Harbour Cold Storage\",\"\",\"\"\r\n"
                            "\"Export From:\",\"2025/03/03 00:00:00\",\"\",\"\"\r\n"
                            "\"Export To:\",\"2025/03/10 23:59:59\",\"\",\"\"\r\n"
                            "\"Date Requested:\",\"2025/03/10 10:20:05\",\"\",\"\"\r\n"
                            "\"Requested By:\",\"ann@example.invalid\",\"\",\"\"\r\n"
                            "\"Device ID:\",\"00A4C13871DB\",\"\",\"\"\r\n"
                            "\"Serial Number:\",\"SN-240283\",\"\",\"\"\r\n"
                            "\"Friendly Name:\",\"Harbour Temp 1\",\"\",\"\"\r\n"
                            "\"Timestamp\",\"Parameter\",\"Value\",\"Unit\"\r\n"
                            "\"2025-03-03 00:00:00\",\"Temperature\",\"-4.5\",\"\xC2\xB0"
                            "C\"\r\n"
                            "\"2025-03-03 00:30:00\",\"Temp \"\"core\"\", probe\",\"\",\"\xC2\xB0"
                            "C\"\r\n"));
        // Two toasts: one when the data arrives, and one when the file is written.
        QTRY_VERIFY(toastTexts().contains("Received requested export data."));
        QVERIFY(toastTexts().contains("Successfully exported table as .CSV."));
    }

    void localExportRefusals_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        // Neither unchosen row scripts a reply, because no request is sent.
        QTest::newRow("no parameter chosen")
            << false << QByteArray() << "Please select a Parameter for the local data export.";
        QTest::newRow("a name typed that no parameter has")
            << false << QByteArray() << "Please select a Parameter for the local data export.";
        // An empty Info array is refused with its own fixed text, with no CR LF.
        QTest::newRow("no posts") << true << QByteArray(R"({"Status":true,"Info":[]})") << "No data received";
        // A refused reply shows its Message with CR LF appended, as the refused day list did.
        QTest::newRow("refused") << true << QByteArray(R"({"Status":false,"Message":"Too much"})")
                                 << "Too much\r\n";
    }

    void localExportRefusals()
    {
        QFETCH(bool, chosen);
        QFETCH(QByteArray, reply);
        QVERIFY(open());
        if (chosen)
            w<QComboBox>("cbDeviceParameters")->setCurrentIndex(1);
        else if (QByteArray(QTest::currentDataTag()).startsWith("a name typed"))
            QTest::keyClicks(w<QComboBox>("cbDeviceParameters")->lineEdit(), "Pressure");
        if (!reply.isEmpty())
            (*standIn)->scriptNextReply("/GetDeviceParameterData", {200, reply});
        QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceLocalExport"), Qt::LeftButton);
        QTRY_COMPARE(dialogs->count(), 1);
        QTEST(dialogs->last().text, "text");
        // A request goes out only when a parameter is chosen.
        QCOMPARE(sent("/GetDeviceParameterData").size(), chosen ? 1 : 0);
        // Refusals raise no toast, not even the one for received data.
        QVERIFY(toastTexts().isEmpty());
    }

    // Two exports out at once, over different spans, answered by the stand-in from the one-minute
    // device: each file's particulars state its own request's span, whichever reply comes first.
    void twoExportsKeepTheirOwnSpans()
    {
        // The clock is not pinned here, so the spans are chosen relative to today's real date.
        const QDate day = QDate::currentDate().addDays(-10);
        QVERIFY(open(QStringLiteral("00A4C138C027")));
        auto* parameters = w<QComboBox>("cbDeviceParameters");
        parameters->setCurrentIndex(parameters->findText("Battery Voltage"));
        // Answers for the two save dialogs. Which export lands in which file depends on reply
        // order, so the checks below read each file's own content.
        dialogs->answer(directory->filePath("first.csv"));
        dialogs->answer(directory->filePath("second.csv"));
        // Two different single days, two apart; both clicks are made before either reply arrives.
        for (int span : {0, 2}) {
            w<QDateEdit>("dtDeviceLocalExportStartDate")->setDate(day.addDays(span));
            w<QDateEdit>("dtDeviceLocalExportEndDate")->setDate(day.addDays(span));
            QTest::mouseClick(w<QPushButton>("btnDeviceMiantenanceLocalExport"), Qt::LeftButton);
        }
        QTRY_COMPARE(dialogs->count(ScriptedDialogs::Kind::SaveFile), 2);
        for (const char* file : {"first.csv", "second.csv"}) {
            // Split on LF only, so each line keeps its CR and the final CR LF leaves an empty last
            // piece.
            const QList<QByteArray> lines = fileBytes(directory->filePath(file)).split('\n');
            // Eight particulars lines, the header, 1440 posts (one per minute of a day) and the
            // empty piece after the last newline.
            QCOMPARE(lines.size(), 8 + 1 + 1440 + 1);
            const QByteArray firstPostDay = lines.at(9).mid(1, 10).replace('-', '/');
            QCOMPARE(lines.at(1), "\"Export From:\",\"" + firstPostDay + " 00:00:00\",\"\",\"\"\r");
            QCOMPARE(lines.at(2), "\"Export To:\",\"" + firstPostDay + " 23:59:59\",\"\",\"\"\r");
        }
        // Different content shows that the two exports did not both write the same span.
        QVERIFY(fileBytes(directory->filePath("first.csv")) != fileBytes(directory->filePath("second.csv")));
    }
};

// Generates main(), creating the application object the widgets need, then runs each private slot
// in turn.
QTEST_MAIN(TestMaintenanceWindow)
#include "tst_maintenancewindow.moc"
