/*
 * Checks that each panel's clear() puts a form back into a state where reusing it matches a
 * freshly made form. checkReuse records what a fresh form shows untouched and after the second
 * record, then fills another form with the first record, clears it and fills it with the second
 * record, comparing each stage through formShows(). Every panel type gets rows of Fill functions,
 * which QTest can carry because of Q_DECLARE_METATYPE, and an empty Fill stands for a record that
 * has not arrived yet. The last test checks that dropModel detaches a table view's model, deleting
 * the model only when the view owns it.
 */
#include "ScriptedDialogs.h"
#include "WidgetHelpers.h"

#include "Frontend/controlbands/ControlBandPanel.h"
#include "Frontend/devices/DevicePanel.h"
#include "Frontend/services/ReportPanel.h"
#include "Frontend/services/RevisedServicesWindow.h"
#include "Frontend/users/UserPanel.h"
#include "api/objects/devices/stDEVICE_OBJECT.h"
#include "api/objects/services/stSERV_OBJECT.h"
#include "api/objects/users/stUSR_OBJECT.h"
#include "common/FreshFields.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

// The review pages hand the forms they let go of to the next panels that come into view. Such a form
// is cleared first: filled with one record, cleared and filled with another it shows exactly what a new
// form filled with the second record shows, and cleared alone exactly what a new form shows.
namespace {

// A Fill writes one record into a form; an empty std::function is allowed and means that no record
// is shown.
template <typename Form> using Fill = std::function<void(Form&)>;

// Lines of formShows() without those naming `ignored`.
QStringList shownBy(QWidget* form, const QString& ignored)
{
    // Dropping the lines that mention ignored keeps a field whose text depends on the clock out of
    // the comparison.
    QStringList lines = formShows(form);
    if (!ignored.isEmpty())
        lines.removeIf([&](const QString& line) { return line.contains(ignored); });
    return lines;
}

// second may be empty: a panel whose record has not come yet shows the cleared form.
template <typename Form>
void checkReuse(const std::function<std::unique_ptr<Form>()>& make,
                const std::function<QWidget*(Form&)>& widget, const Fill<Form>& first,
                const Fill<Form>& second, const QString& ignored = QString())
{
    // The fresh form gives the two baselines: as made, and after the second record.
    const std::unique_ptr<Form> fresh = make();
    const QStringList untouched = shownBy(widget(*fresh), ignored);
    if (second)
        second(*fresh);
    const QStringList expected = shownBy(widget(*fresh), ignored);

    // The reused form is a separate instance, so nothing can carry over from the fresh one.
    const std::unique_ptr<Form> reused = make();
    first(*reused);
    // Else the first record would prove nothing.
    QVERIFY(shownBy(widget(*reused), ignored) != untouched);
    // After clear() the form must match the untouched baseline before anything else is written
    // into it.
    reused->clear();
    QCOMPARE(shownBy(widget(*reused), ignored), untouched);
    if (second)
        second(*reused);
    // Filling after clear() must match filling a fresh form, so nothing from the first record may
    // survive beneath the second.
    QCOMPARE(shownBy(widget(*reused), ignored), expected);
}

// For panels that are their own form widget; ControlBandPanel instead supplies panel.widget().
template <typename Form> QWidget* itself(Form& form)
{
    return &form;
}

// Reports ------------------------------------------------------------------------------------------

const QList<QPair<QString, QString>> FrequencyTypes{
    {"1", "Daily"}, {"2", "Weekly"}, {"3", "Monthly"}, {"4", "Quarterly"}};

// The report is captured by value, so the Fill stays valid after the row data has been built.
Fill<ReportPanel> showReport(const stSERV_OBJECT& report)
{
    return [report](ReportPanel& panel) {
        // The details are written into panel.form() by a static method of the services window,
        // using the same frequency list the panel was made with.
        RevisedServicesWindow::ShowReportDetails(panel.form(), report, FrequencyTypes);
    };
}

stSERV_OBJECT monthlyReport()
{
    stSERV_OBJECT report;
    report.GroupName = QStringLiteral("Water Division Monthly Overview");
    report.Organisation = QStringLiteral("Dorvik Water Division");
    // 3 matches the Monthly entry of FrequencyTypes.
    report.FrequencyTypeID = 3;
    report.HourOfDayToRun = 17;
    report.UsersInServiceGroup = {
        {"u1", "Lindiwe", "Mokoena"}, {"u2", "Pieter", "Botha"}, {"u3", "Ayesha", "Khan"}};
    return report;
}

stSERV_OBJECT dailyReport()
{
    stSERV_OBJECT report;
    report.GroupName = QStringLiteral("Ridgeview Daily Levels");
    report.Organisation = QStringLiteral("Ridgeview Reservoir");
    // 1 matches Daily, so the frequency choice, the hour and the recipient list all differ between
    // the two reports.
    report.FrequencyTypeID = 1;
    report.HourOfDayToRun = 6;
    report.UsersInServiceGroup = {{"u9", "Thabo", "Nkosi"}};
    return report;
}

// Control bands ------------------------------------------------------------------------------------

template <typename Record> Fill<ControlBandPanel> showBand(const Record& record)
{
    // Shows the common details first and then calls showKind with the same record.
    return [record](ControlBandPanel& panel) {
        panel.ShowControlBandDetails(record, ControlBandDisplay::ScheduleLabels(), false);
        panel.showKind(record);
    };
}

// A notification-triggered IO band aimed at a WSN device, with two triggers that differ in every
// field.
stCTRL_IO_OBJECT notifiedSwitch()
{
    stCTRL_IO_OBJECT band;
    band.ControlBand = QStringLiteral("Pump relay");
    band.TriggerTypeID = CTRL_TRIGGER_NOTIFICATIONS;
    band.TriggerType = QStringLiteral("Notification");
    band.ControlTargetID = CTRL_TARGET_WSN_DEVICE;
    band.ControlTarget = QStringLiteral("WSN Device");
    band.WSNHeader.Name = QStringLiteral("Reservoir node");
    band.PeripheralHeader.Peripheral = QStringLiteral("Relay 2");
    band.ControlTypeID = CTRL_TYPE_IO;
    band.ControlType = QStringLiteral("IO");
    band.Organisation = QStringLiteral("Ridgeview Reservoir");
    band.NotificationTriggers = {{101, "Reservoir low", "Ridgeview", 5, 0, "Email", true},
                                 {108, "Door open", "Harbour", 1, 3, "SMS", false}};
    band.ControlCommand = QStringLiteral("Switch");
    band.IOMask = 5;
    band.IOState = true;
    return band;
}

// A schedule-triggered time band on a gateway with one daily and one weekly trigger, so the
// schedule pages hold rows that the other bands lack.
stCTRL_TIME_OBJECT scheduledClock()
{
    stCTRL_TIME_OBJECT band;
    band.ControlBand = QStringLiteral("Meridian clock");
    band.TriggerTypeID = CTRL_TRIGGER_SCHEDULES;
    band.TriggerType = QStringLiteral("Schedule");
    band.ControlTargetID = CTRL_TARGET_GATEWAY;
    band.GatewayName = QStringLiteral("Meridian Gateway");
    band.ControlTypeID = CTRL_TYPE_TIME;
    band.ControlType = QStringLiteral("Time");
    band.Organisation = QStringLiteral("Meridian Towers");
    stCTRL_SCHEDULE_TRIGGER daily;
    daily.ScheduleTypeID = CTRL_SCHEDULE_DAILY;
    daily.ControlScheduleID = 7;
    daily.DailySchedules = {{"06:30", true, 71}, {"18:00", false, 72}};
    stCTRL_SCHEDULE_TRIGGER weekly;
    weekly.ScheduleTypeID = CTRL_SCHEDULE_WEEKLY;
    weekly.ControlScheduleID = 8;
    weekly.WeeklySchedules = {{2, "07:15", true, 81}};
    band.ScheduleTriggers = {daily, weekly};
    band.ControlCommand = QStringLiteral("Set Time");
    band.IOMask = 3;
    band.IOState = false;
    band.Timestamp = QStringLiteral("13:45:10");
    return band;
}

// An untriggered config band, the only one here that carries command data.
stCTRL_CONF_OBJECT untriggeredConfig()
{
    stCTRL_CONF_OBJECT band;
    band.ControlBand = QStringLiteral("Inverter profile");
    band.TriggerTypeID = CTRL_TRIGGER_NONE;
    band.TriggerType = QStringLiteral("None");
    band.GatewayName = QStringLiteral("Harbour Gateway");
    band.ControlTypeID = CTRL_TYPE_CONFIG;
    band.ControlType = QStringLiteral("Config");
    band.ControlCommand = QStringLiteral("Load profile");
    band.CommandData = QStringLiteral("0A FF 10");
    return band;
}

// Builds the base record directly and shows only the common details; showKind is not called for
// this band.
Fill<ControlBandPanel> showUnknownType()
{
    return [](ControlBandPanel& panel) {
        stCTRL_OBJECT band;
        band.ControlBand = QStringLiteral("Odd band");
        band.TriggerTypeID = CTRL_TRIGGER_NONE;
        band.ControlTypeID = 9;
        band.GatewayName = QStringLiteral("Winery Gateway");
        panel.ShowControlBandDetails(band, ControlBandDisplay::ScheduleLabels(), false);
    };
}

// Devices and users --------------------------------------------------------------------------------

Fill<DevicePanel> showDevice(const QString& id, const QString& site, int posting)
{
    // Id, serial, name, site and posting time follow the arguments, while the description, config
    // number and versions stay the same for every device.
    return [=](DevicePanel& panel) {
        stDEVICE_OBJECT device;
        device.DeviceID = id;
        device.SerialNumber = QStringLiteral("SN-") + id;
        device.Name = QStringLiteral("Device ") + id;
        device.Description = QStringLiteral("Level sensor");
        device.Organisation = site;
        device.ConfigNumber = QStringLiteral("C7");
        device.HardwareVersion = QStringLiteral("HW 2.1");
        device.SoftwareVersion = QStringLiteral("SW 5.0");
        device.PostingTimeInMinutes = posting;
        panel.FillDevicePanel(device);
    };
}

Fill<UserPanel> showUser(const QString& title, const QString& contact)
{
    // Only the title, the contact number and the last name vary; the first name and email stay the
    // same.
    return [=](UserPanel& panel) {
        stUSR_OBJECT user;
        user.FirstName = QStringLiteral("Lindiwe");
        user.Lastname = QStringLiteral("Mokoena ") + title;
        user.Email = QStringLiteral("lindiwe@dorvik.demo");
        user.Title = title;
        user.ContactNumber = contact;
        panel.FillUserPanel(user);
    };
}

} // namespace

// Allows Fill types to be used as QTest data columns, which store their values in QVariant.
Q_DECLARE_METATYPE(Fill<ReportPanel>)
Q_DECLARE_METATYPE(Fill<ControlBandPanel>)
Q_DECLARE_METATYPE(Fill<DevicePanel>)
Q_DECLARE_METATYPE(Fill<UserPanel>)

class TestFormReuse : public QObject
{
    Q_OBJECT
private slots:
    void reportPanel_data()
    {
        QTest::addColumn<Fill<ReportPanel>>("first");
        QTest::addColumn<Fill<ReportPanel>>("second");
        // The two reports differ in every field that checkReuse compares.
        QTest::newRow("monthly, then daily") << showReport(monthlyReport()) << showReport(dailyReport());
        // No frequency box matches and no recipient: the boxes and the table of the first go.
        QTest::newRow("monthly, then a bare report")
            << showReport(monthlyReport()) << showReport(stSERV_OBJECT());
        // With an empty Fill, the cleared form must simply equal a new one.
        QTest::newRow("daily, then not yet answered") << showReport(dailyReport()) << Fill<ReportPanel>();
    }
    void reportPanel()
    {
        QFETCH(Fill<ReportPanel>, first);
        QFETCH(Fill<ReportPanel>, second);
        // The panel is built with the same frequency types that showReport passes to
        // ShowReportDetails.
        checkReuse<ReportPanel>([] { return std::make_unique<ReportPanel>(FrequencyTypes); },
                                itself<ReportPanel>, first, second);
    }

    void controlBandPanel_data()
    {
        QTest::addColumn<Fill<ControlBandPanel>>("first");
        QTest::addColumn<Fill<ControlBandPanel>>("second");
        QTest::newRow("notifications and IO, then schedules and time")
            << showBand(notifiedSwitch()) << showBand(scheduledClock());
        QTest::newRow("schedules and time, then notifications and IO")
            << showBand(scheduledClock()) << showBand(notifiedSwitch());
        // No trigger disables the trigger pages; an unknown type leaves the command page alone.
        QTest::newRow("none and config, then notifications and IO")
            << showBand(untriggeredConfig()) << showBand(notifiedSwitch());
        QTest::newRow("notifications and IO, then an unknown type")
            << showBand(notifiedSwitch()) << showUnknownType();
        QTest::newRow("schedules and time, then not yet answered")
            << showBand(scheduledClock()) << Fill<ControlBandPanel>();
    }
    void controlBandPanel()
    {
        QFETCH(Fill<ControlBandPanel>, first);
        QFETCH(Fill<ControlBandPanel>, second);
        // ScriptedDialogs records any dialog that would open during filling or clearing, and the
        // count check below allows none.
        ScriptedDialogs dialogs;
        // A band triggered by schedules shows the time it was shown at in the once-off box.
        checkReuse<ControlBandPanel>([] { return std::make_unique<ControlBandPanel>(); },
                                     [](ControlBandPanel& panel) { return panel.widget(); }, first, second,
                                     QStringLiteral("deOnceOffScheduleTimestamp"));
        QCOMPARE(dialogs.count(), 0);
    }

    void devicePanel_data()
    {
        QTest::addColumn<Fill<DevicePanel>>("first");
        QTest::addColumn<Fill<DevicePanel>>("second");
        // The two devices differ in id, site and posting time, so every one of those fields has to
        // be reset by clear().
        QTest::newRow("one device, then another")
            << showDevice("00A4", "Ridgeview Reservoir", 15) << showDevice("00B7", "Harbour", 60);
        QTest::newRow("one device, then not yet answered")
            << showDevice("00A4", "Ridgeview Reservoir", 15) << Fill<DevicePanel>();
    }
    void devicePanel()
    {
        QFETCH(Fill<DevicePanel>, first);
        QFETCH(Fill<DevicePanel>, second);
        // Each form comes straight from this factory, so the fresh and reused forms start out
        // identical.
        checkReuse<DevicePanel>([] { return std::make_unique<DevicePanel>(false); }, itself<DevicePanel>,
                                first, second);
    }

    void userPanel_data()
    {
        QTest::addColumn<Fill<UserPanel>>("first");
        QTest::addColumn<Fill<UserPanel>>("second");
        // A title the list lacks is added to the box, and a long number widens the field's limit.
        const QString longNumber =
            QStringLiteral("+27 21 555 0100 extension 4471 (reception, ask for Lindiwe)");
        // "Capt" is not in the title list and gets added, so the cleared form matches a new one
        // only if clear() removes the added title again and restores the field's original length
        // limit.
        QTest::newRow("unlisted title, then listed")
            << showUser("Capt", longNumber) << showUser("Dr", "021 555 0101");
        // An empty title and contact leave those fields blank, which must not bring back anything
        // from the first user.
        QTest::newRow("unlisted title, then none")
            << showUser("Capt", longNumber) << showUser(QString(), QString());
        QTest::newRow("listed title, then not yet answered")
            << showUser("Prof", "021 555 0102") << Fill<UserPanel>();
    }
    void userPanel()
    {
        QFETCH(Fill<UserPanel>, first);
        QFETCH(Fill<UserPanel>, second);
        checkReuse<UserPanel>([] { return std::make_unique<UserPanel>(false); }, itself<UserPanel>, first,
                              second);
    }

    // A cleared table lets go of a model it owns at once, and of its selection once events run; a model
    // it does not own stays. A model set right after keeps the columns it was given once events run.
    void droppedModels()
    {
        QTableView table;
        // The view is the model's parent, so dropModel can delete the model straight away.
        auto* owned = new QStandardItemModel(2, 3, &table);
        table.setModel(owned);
        const QPointer<QAbstractItemModel> ownedModel(owned);
        const QPointer<QItemSelectionModel> selection(table.selectionModel());
        // After dropModel neither the view nor its header has a model, and the owned model is
        // already gone.
        dropModel(&table);
        QVERIFY(ownedModel.isNull());
        QVERIFY(table.model() == nullptr);
        QVERIFY(table.horizontalHeader()->model() == nullptr);

        auto* next = new QStandardItemModel(2, 3, &table);
        table.setModel(next);
        // The column is hidden before events run, so it has to survive the deferred clean-up of
        // the old selection model.
        table.hideColumn(0);
        QCoreApplication::processEvents();
        // The old selection model is deleted later rather than at once, so deferred deletes are
        // flushed before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(selection.isNull());
        QCOMPARE(table.model(), next);
        QVERIFY(table.isColumnHidden(0));
        // The header follows the new model's 3 columns.
        QCOMPARE(table.horizontalHeader()->count(), 3);

        // A stack model without a parent is not owned by the view: dropModel detaches it and
        // leaves its rows intact.
        QStandardItemModel foreign(1, 1);
        table.setModel(&foreign);
        dropModel(&table);
        QVERIFY(table.model() == nullptr);
        QCOMPARE(foreign.rowCount(), 1);
    }
};

QTEST_MAIN(TestFormReuse)
#include "tst_formreuse.moc"
