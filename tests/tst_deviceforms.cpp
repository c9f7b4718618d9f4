#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/devices/AlterDevicesWindow.h"
#include "Frontend/devices/DevicesWindow.h"
#include "Frontend/devices/ViewDeviceDetailsWindow.h"
#include "api/workers/devices/GetConfigNumbersWorker.h"
#include "api/workers/devices/GetDeviceLatestPostWorker.h"
#include "api/workers/devices/GetDevicesWorker.h"
#include "api/workers/devices/GetHardwareVersionsWorker.h"
#include "api/workers/devices/GetParameterLatestPostsWorker.h"

#include <QComboBox>
#include <QFile>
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

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

const QString UserEmail = QStringLiteral("admin@dorvik.example");
// The seed record that the edit and view cases open; the trailing comment names its two
// parameters, and the details tables are expected to hold exactly these two rows.
const QString SeedDevice =
    QStringLiteral("00A4C1384000"); // Ridgeview Gateway: Battery Voltage, Signal Strength
const QString CreatePath = QStringLiteral("/CreateDevice");
const QString EditPath = QStringLiteral("/EditDevice");
const QString ParamPostsPath = QStringLiteral("/GetParameterLatestPostController/GetParameterLatestPost");
const QString LatestPostPath = QStringLiteral("/GetDeviceLatestPost");

// Thin wrappers over child<T> that keep the lookups by object name short; each one takes the page
// as a QObject so any window can be searched.
QComboBox* combo(QObject* page, const char* name)
{
    return child<QComboBox>(page, name);
}
QLineEdit* edit(QObject* page, const char* name)
{
    return child<QLineEdit>(page, name);
}
QTableView* table(QObject* page, const char* name)
{
    return child<QTableView>(page, name);
}

// Chooses the row of that text as a user does: the row becomes current and the box reports it.
void choose(QComboBox* box, const QString& text)
{
    // An exact match is required, so a partial or differently cased label counts as missing;
    // findText then returns -1 and QVERIFY2 fails with the label as its message, returning from
    // choose only.
    const int row = box->findText(text, Qt::MatchExactly);
    QVERIFY2(row >= 0, qPrintable(text));
    // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only on user
    // interaction; emitting activated by hand runs the slots that listen for a real user choice.
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// Wraps a payload in the Status, Message and Info object that scripted replies use, with Status
// true so the client takes the success path.
QByteArray envelope(const QJsonValue& info)
{
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", info}}).toJson();
}

// Request bodies are compared byte for byte, so the expected object is serialised with the same
// indented format; QJsonObject keeps its keys sorted, so the order the keys are written in below
// does not matter.
QByteArray body(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Collects the display text of one column in row order, for example {"5", "7", "1", "9999"} for
// the unit column after two parameters have been added.
QStringList column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

// Each private slot is one QtTest case, and the _data slots feed table rows to the case of the
// same name; the fixture and dialog fields are replaced around every case.
class DeviceFormsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandInFixture> standIn;
    // Built after the fixture in init and destroyed before it in cleanup; answer() queues replies
    // for the next input or file prompt, and count, last and shown read back what was raised.
    std::unique_ptr<ScriptedDialogs> dialogs;

    // Opens the form with the third argument false and no UID, which the tests use as the blank
    // create form.
    std::unique_ptr<AlterDevicesWindow> newPage()
    {
        auto page = std::make_unique<AlterDevicesWindow>(nullptr, UserEmail, false, QString(), true,
                                                         standIn->token());
        // QtTest verify macros return from the enclosing function on failure, which a function
        // returning a unique_ptr cannot do, so they run inside a void lambda; a failure is still
        // recorded, but the page is returned and the caller carries on.
        [&] {
            // The sites, types and units lists all load asynchronously; waiting for all three
            // keeps later choose() calls from looking in an empty box.
            QTRY_VERIFY(combo(page.get(), "cbDeviceSites")->count() > 0);
            QTRY_VERIFY(combo(page.get(), "cbDeviceType")->count() > 0);
            QTRY_VERIFY(combo(page.get(), "cbDeviceParameterUnits")->count() > 0);
        }();
        return page;
    }

    // Opens the form in edit mode for one UID and waits until the record has filled the UID box, a
    // software version has been selected and the template parameter list has loaded.
    std::unique_ptr<AlterDevicesWindow> editPage(const QString& uid)
    {
        auto page =
            std::make_unique<AlterDevicesWindow>(nullptr, UserEmail, true, uid, true, standIn->token());
        [&] {
            QTRY_COMPARE(edit(page.get(), "edtDeviceUID")->text(), uid);
            QTRY_VERIFY(combo(page.get(), "cbDeviceSV")->currentIndex() >= 0);
            QTRY_VERIFY(combo(page.get(), "cbDeviceParameters")->count() > 0);
        }();
        return page;
    }

    // The whole chain of the seed's first gateway configuration.
    void walkChain(AlterDevicesWindow* page)
    {
        // Choosing each level triggers a request for the next list, so each step waits for the
        // following box to fill before choosing; skipping a wait would make findText fail on an
        // empty box.
        choose(combo(page, "cbDeviceType"), QStringLiteral("Gateway"));
        QTRY_VERIFY(combo(page, "cbDeviceConfigNumber")->count() > 0);
        choose(combo(page, "cbDeviceConfigNumber"), QStringLiteral("CFG-101"));
        QTRY_VERIFY(combo(page, "cbDeviceHV")->count() > 0);
        choose(combo(page, "cbDeviceHV"), QStringLiteral("Rev C"));
        QTRY_VERIFY(combo(page, "cbDeviceSV")->count() > 0);
        choose(combo(page, "cbDeviceSV"), QStringLiteral("2.4.1"));
        // Two selected rows are the seed configuration's parameters, which the walk ends on before
        // any parameter is moved over.
        QTRY_COMPARE(table(page, "tbDeviceSelectedParameters")->model()->rowCount(), 2);
    }

private slots:
    // Toasts are held for the whole run so that toastTexts can count them instead of letting them
    // show.
    void initTestCase() { holdToasts(); }
    // Each case starts from the seed: the creates and edits of one never meet another.
    void init()
    {
        // A new fixture per case resets the server data, so the create in one case and the edits
        // in another never see each other.
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init, then toasts are released and held again so
        // the next case starts with an empty hold, as initTestCase left it.
        dialogs.reset();
        standIn.reset();
        releaseToasts();
        holdToasts();
    }

    void newPageAsksForItsListsAndWaitsForAType()
    {
        auto page = newPage();
        // Each list is asked for exactly once when the blank form opens; a second request here
        // would mean the form reloads its lists.
        for (const QString& path : {QStringLiteral("/GetOrganisations"), QStringLiteral("/GetDeviceTypes"),
                                    QStringLiteral("/GetUnitsOfMeasurements")})
            QCOMPARE(standIn->server().requestsTo(path).size(), 1);
        // The three boxes after the type stay disabled until a type is chosen, which is why
        // walkChain starts at the type box.
        QVERIFY(!combo(page.get(), "cbDeviceConfigNumber")->isEnabled());
        QVERIFY(!combo(page.get(), "cbDeviceHV")->isEnabled());
        QVERIFY(!combo(page.get(), "cbDeviceSV")->isEnabled());
        // A blank form starts at a posting time of 10, the value the create request below expects.
        QCOMPARE(child<QSpinBox>(page.get(), "sbDevicePostingTime")->value(), 10);
        // In create mode the per-parameter details group is hidden and the parameter selection
        // group is shown.
        QVERIFY(child<QWidget>(page.get(), "gbDeviceParametersDetails")->isHidden());
        QVERIFY(!child<QWidget>(page.get(), "gbDeviceParamerters")->isHidden());
    }

    void createThroughTheChainSendsOneRecord()
    {
        auto page = newPage();
        // The UID is typed with spaces around it; the expected body carries "00NEW0000001", so the
        // form must trim before sending.
        edit(page.get(), "edtDeviceUID")->setText(QStringLiteral(" 00NEW0000001 "));
        edit(page.get(), "edtDeviceSerialNumber")->setText(QStringLiteral("SN-NEW-1"));
        edit(page.get(), "edtDeviceName")->setText(QStringLiteral("Kloof Gateway"));
        choose(combo(page.get(), "cbDeviceSites"), QStringLiteral("Kloof Pump Station"));
        walkChain(page.get());
        // Enclosure Temperature is offered; it is moved over with a double click.
        QTableView* possible = table(page.get(), "tbDevicePossibleParameters");
        // After the walk, the only possible parameter left is the one the seed configuration
        // lacks; column 1 holds the name.
        QCOMPARE(column(possible->model(), 1), QStringList{QStringLiteral("Enclosure Temperature")});
        // Any cell of the row works for the double click; column 2 is used here, and the row moves
        // from the possible table to the selected one.
        emit possible->doubleClicked(possible->model()->index(0, 2));
        QCOMPARE(possible->model()->rowCount(), 0);
        QCOMPARE(table(page.get(), "tbDeviceSelectedParameters")->model()->rowCount(), 3);

        QSignalSpy done(page.get(), &AlterDevicesWindow::ActionComplete);
        page->SubmitDevice();
        // The second call comes before the first reply arrives; the single ActionComplete and the
        // single recorded create request show it sent nothing.
        page->SubmitDevice(); // a second press while the first is out sends nothing
        QTRY_COMPARE(done.count(), 1);
        // A create does not prompt for a reason; the body instead carries the fixed reason "New
        // Device".
        QCOMPARE(dialogs->count(Kind::TextInput), 0);
        const auto sent = standIn->server().requestsTo(CreatePath);
        QCOMPARE(sent.size(), 1);
        // PrimaryCode, SecondaryCode and SoftwareVersionID come from the chain choices,
        // OrganisationID from the chosen site, and the Parameters keep selection order, with the
        // moved parameter last; new parameters carry no ParameterID.
        const QJsonObject expected{
            {"UserEmail", UserEmail},
            {"Reason", "New Device"},
            {"DeviceObject",
             QJsonObject{{"DeviceID", "00NEW0000001"},
                         {"SerialNumber", "SN-NEW-1"},
                         {"Name", "Kloof Gateway"},
                         {"PrimaryCode", "GW"},
                         {"SecondaryCode", "GWX"},
                         {"PostingTimeInMinutes", 10},
                         {"SoftwareVersionID", 2101},
                         {"OrganisationID", 5},
                         {"Parameters", QJsonArray{QJsonObject{{"Code", "BV"},
                                                               {"Name", "Battery Voltage"},
                                                               {"Formula", "x/1000"},
                                                               {"UnitOfMeasurementID", 5}},
                                                   QJsonObject{{"Code", "RSSI"},
                                                               {"Name", "Signal Strength"},
                                                               {"Formula", "x"},
                                                               {"UnitOfMeasurementID", 7}},
                                                   QJsonObject{{"Code", "TMP"},
                                                               {"Name", "Enclosure Temperature"},
                                                               {"Formula", "x/10"},
                                                               {"UnitOfMeasurementID", 4}}}}}},
        };
        QCOMPARE(sent.first().body, body(expected));
        // A successful create raises exactly one toast.
        QVERIFY(toastTexts().size() == 1);

        // The list shows the new device.
        GetDevicesWorker list(nullptr, standIn->token());
        QSignalSpy ready(&list, &GetDevicesWorker::AllDevicesReady);
        list.SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        // Argument 1 of AllDevicesReady holds the rows; each row is searched on column 0 for the
        // UID, column 2 for the name and column 3 for the site name.
        const TableData rows = ready.first().at(1).value<TableData>();
        bool listed = false;
        for (const auto& row : *rows)
            listed = listed || (row.value(0) == QStringLiteral("00NEW0000001") &&
                                row.value(2) == QStringLiteral("Kloof Gateway") &&
                                row.value(3) == QStringLiteral("Kloof Pump Station"));
        QVERIFY(listed);
    }

    // Edits the seed record: renames one parameter, adds a new one, rejects a duplicate, and moves
    // the device to another site.
    void editRenamesAddsAndMoves()
    {
        auto page = editPage(SeedDevice);
        // The record alone fills all four chain boxes; the zero config-number requests show the
        // edit form sets the chain without walking it.
        QCOMPARE(combo(page.get(), "cbDeviceType")->currentText(), QStringLiteral("Gateway"));
        QCOMPARE(combo(page.get(), "cbDeviceConfigNumber")->currentText(), QStringLiteral("CFG-101"));
        QCOMPARE(combo(page.get(), "cbDeviceHV")->currentText(), QStringLiteral("Rev C"));
        QCOMPARE(combo(page.get(), "cbDeviceSV")->currentText(), QStringLiteral("2.4.1"));
        QCOMPARE(standIn->server().requestsTo(QStringLiteral("/GetConfigNumbers")).size(), 0);

        QTableView* details = table(page.get(), "tbDeviceParameterDetails");
        QCOMPARE(details->model()->rowCount(), 2);
        // Clicking a details row loads that parameter into the editor fields; row 0 is Battery
        // Voltage.
        emit details->clicked(details->model()->index(0, 1));
        QCOMPARE(edit(page.get(), "edtDeviceParameterName")->text(), QStringLiteral("Battery Voltage"));
        // Entered with spaces; the sent body expects "Battery", so the update trims the name.
        edit(page.get(), "edtDeviceParameterName")->setText(QStringLiteral("  Battery  "));
        button(page.get(), "btnDeviceUpdateParameter")->click();

        QComboBox* templates = combo(page.get(), "cbDeviceParameters");
        choose(templates, QStringLiteral("Enclosure Temperature"));
        button(page.get(), "btnDeviceParameterAdd")->click();
        QCOMPARE(details->model()->rowCount(), 3);
        // Signal Strength is already on the device, so adding it raises an information dialog and
        // leaves three rows.
        choose(templates, QStringLiteral("Signal Strength"));
        button(page.get(), "btnDeviceParameterAdd")->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Parameter already exists, cannot be added."));

        edit(page.get(), "edtDeviceName")->setText(QStringLiteral("Ridgeview Gateway 2"));
        choose(combo(page.get(), "cbDeviceSites"), QStringLiteral("Eastgate Substation"));
        // Queues the text for the reason prompt that an edit raises before it sends.
        dialogs->answer(QStringLiteral("Moved"));
        QSignalSpy done(page.get(), &AlterDevicesWindow::ActionComplete);
        page->SubmitDevice();
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(dialogs->shown().last().kind, Kind::TextInput);
        // The prompt text is compared exactly as the form builds it, spaces included.
        QCOMPARE(dialogs->shown().last().text,
                 QStringLiteral("Are you sure you want to create  Ridgeview Gateway 2 device?\r\nReason:"));
        const auto sent = standIn->server().requestsTo(EditPath);
        QCOMPARE(sent.size(), 1);
        // Serial number and posting time come from the seed record; existing parameters keep their
        // IDs 1001 and 1002, and the added one is sent with ParameterID 0.
        const QJsonObject expected{
            {"UserEmail", UserEmail},
            {"Reason", "Moved"},
            {"DeviceObject",
             QJsonObject{{"DeviceID", SeedDevice},
                         {"SerialNumber", "SN-240108"},
                         {"Name", "Ridgeview Gateway 2"},
                         {"PrimaryCode", "GW"},
                         {"SecondaryCode", "GWX"},
                         {"PostingTimeInMinutes", 15},
                         {"SoftwareVersionID", 2101},
                         {"OrganisationID", 6},
                         {"Parameters", QJsonArray{QJsonObject{{"Code", "BV"},
                                                               {"Name", "Battery"},
                                                               {"Formula", "x/1000"},
                                                               {"UnitOfMeasurementID", 5},
                                                               {"ParameterID", 1001}},
                                                   QJsonObject{{"Code", "RSSI"},
                                                               {"Name", "Signal Strength"},
                                                               {"Formula", "x"},
                                                               {"UnitOfMeasurementID", 7},
                                                               {"ParameterID", 1002}},
                                                   QJsonObject{{"Code", "TMP"},
                                                               {"Name", "Enclosure Temperature"},
                                                               {"Formula", "x/10"},
                                                               {"UnitOfMeasurementID", 4},
                                                               {"ParameterID", 0}}}}}},
        };
        QCOMPARE(sent.first().body, body(expected));

        GetDevicesWorker list(nullptr, standIn->token());
        QSignalSpy ready(&list, &GetDevicesWorker::AllDevicesReady);
        list.SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        const TableData rows = ready.first().at(1).value<TableData>();
        bool listed = false;
        for (const auto& row : *rows)
            listed = listed ||
                     (row.value(0) == SeedDevice && row.value(2) == QStringLiteral("Ridgeview Gateway 2") &&
                      row.value(3) == QStringLiteral("Eastgate Substation"));
        QVERIFY(listed);
    }

    // Row "left alone" leaves the box untouched and expects the stored 90 back; row "changed" sets
    // 30 and expects 30 to be sent.
    void aPostingTimeTheBoxCannotShowGoesBackUnchanged_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("sent");
        QTest::newRow("left alone") << 0 << 90;
        QTest::newRow("changed") << 30 << 30;
    }

    void aPostingTimeTheBoxCannotShowGoesBackUnchanged()
    {
        QFETCH(int, typed);
        QFETCH(int, sent);
        // Works on a reference to the fixture's live data; toArray and toObject return copies, so
        // the changed device is replaced into the array and the array is inserted back.
        QJsonObject& data = standIn->server().data();
        QJsonArray devices = data.value(QStringLiteral("devices")).toArray();
        for (int i = 0; i < devices.size(); ++i) {
            QJsonObject device = devices.at(i).toObject();
            if (device.value(QStringLiteral("DeviceID")).toString() == SeedDevice) {
                device.insert(QStringLiteral("PostingTimeInMinutes"), 90);
                devices.replace(i, device);
            }
        }
        data.insert(QStringLiteral("devices"), devices);

        auto page = editPage(SeedDevice);
        auto* postingTime = child<QSpinBox>(page.get(), "sbDevicePostingTime");
        // The stored 90 is expected to show as 60 in the box, yet the "left alone" row expects 90
        // in the request, so the form sends the stored value unless the box was changed.
        QCOMPARE(postingTime->value(), 60);
        // A typed value of 0 means the box is not touched at all, which is not the same as calling
        // setValue with the value it already shows.
        if (typed)
            postingTime->setValue(typed);
        // An empty reason answer is expected to be sent as "No reason provided".
        dialogs->answer(QStringLiteral(""));
        page->SubmitDevice();
        QTRY_COMPARE(standIn->server().requestsTo(EditPath).size(), 1);
        const QJsonObject request =
            QJsonDocument::fromJson(standIn->server().requestsTo(EditPath).first().body).object();
        QCOMPARE(request.value("DeviceObject").toObject().value("PostingTimeInMinutes").toInt(), sent);
        QCOMPARE(request.value("Reason").toString(), QStringLiteral("No reason provided"));
    }

    // Each row fills the form up to one gap and names the information text the submit must show;
    // the checks run in the order UID, serial number, name, site, type, config number, hardware
    // version, software version.
    void checksStopBeforeSending_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("typedSite");
        // chainSteps is how many of the four chain boxes are chosen, in order; 4 completes the
        // chain, so a row with 4 fails only on an earlier field.
        QTest::addColumn<int>("chainSteps");
        QTest::addColumn<QString>("typedSoftware");
        QTest::addColumn<QString>("text");

        const auto row = [](const char* tag, QString uid, QString serial, QString name, QString site,
                            bool typedSite, int chainSteps, QString typedSoftware, QString text) {
            QTest::newRow(tag) << uid << serial << name << site << typedSite << chainSteps << typedSoftware
                               << text;
        };
        const QString site = QStringLiteral("Kloof Pump Station");
        row("nothing", "", "", "", "", false, 0, "", "Please fill in the Device UID.");
        row("no serial", "U1", "", "", "", false, 0, "", "Please fill in the Serial Number.");
        row("no name", "U1", "S1", "", "", false, 0, "", "Please fill in the Device Name.");
        // Rows "no site" and "typed site" complete the whole chain so that the site check is the
        // only one left to fail.
        row("no site", "U1", "S1", "N1", "", false, 4, "", "Please select a Site to assign the device to.");
        // Text typed into the site box that matches no list row counts as no site.
        row("typed site", "U1", "S1", "N1", "Nowhere Site", true, 4, "",
            "Please select a Site to assign the device to.");
        row("no type", "U1", "S1", "N1", site, false, 0, "", "Please select a Device Type.");
        // Rows with typed text use chainSteps 0 or 3, so the text goes into the type box or into
        // the software box, the one after the last choice.
        row("typed type", "U1", "S1", "N1", site, false, 0, "Gadget", "Please select a Device Type.");
        row("no config", "U1", "S1", "N1", site, false, 1, "", "Please select  Config Number.");
        row("no hardware", "U1", "S1", "N1", site, false, 2, "", "Please select a Hardware Version.");
        row("no software", "U1", "S1", "N1", site, false, 3, "", "Please select a Software Version.");
        row("typed software", "U1", "S1", "N1", site, false, 3, "9.9.9", "Please select a Software Version.");
    }

    void checksStopBeforeSending()
    {
        QFETCH(QString, uid);
        QFETCH(QString, serial);
        QFETCH(QString, name);
        QFETCH(QString, site);
        QFETCH(bool, typedSite);
        QFETCH(int, chainSteps);
        QFETCH(QString, typedSoftware);
        QFETCH(QString, text);

        auto page = newPage();
        edit(page.get(), "edtDeviceUID")->setText(uid);
        edit(page.get(), "edtDeviceSerialNumber")->setText(serial);
        edit(page.get(), "edtDeviceName")->setText(name);
        // setEditText changes only the shown text, without selecting a row, while choose() selects
        // a real row.
        if (typedSite)
            combo(page.get(), "cbDeviceSites")->setEditText(site);
        else if (!site.isEmpty())
            choose(combo(page.get(), "cbDeviceSites"), site);
        const std::pair<const char*, QString> chain[] = {{"cbDeviceType", QStringLiteral("Gateway")},
                                                         {"cbDeviceConfigNumber", QStringLiteral("CFG-101")},
                                                         {"cbDeviceHV", QStringLiteral("Rev C")},
                                                         {"cbDeviceSV", QStringLiteral("2.4.1")}};
        for (int step = 0; step < chainSteps; ++step) {
            QComboBox* box = combo(page.get(), chain[step].first);
            QTRY_VERIFY(box->count() > 0);
            choose(box, chain[step].second);
        }
        // Typed text in the box after the last choice, which names no row of its list.
        if (!typedSoftware.isEmpty()) {
            // With chainSteps 3, chain[3] is the software box; with 0 the type box is used; both
            // indices stay inside the four-entry chain.
            QComboBox* box = combo(page.get(), chainSteps == 0 ? "cbDeviceType" : chain[chainSteps].first);
            QTRY_VERIFY(box->count() > 0);
            box->setEditText(typedSoftware);
        }

        page->SubmitDevice();
        // A failed check raises exactly one information dialog with the fixed title and sends no
        // create request.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, text);
        QCOMPARE(standIn->server().requestsTo(CreatePath).size(), 0);
    }

    // Switches the type before the first type's config list arrives and checks that the late list
    // never fills the box.
    void aLateListOfAnEarlierTypeFillsNothing()
    {
        auto page = newPage();
        // The first type's list comes last.
        standIn->server().scriptNextReply(
            QStringLiteral("/GetConfigNumbers"),
            ScriptedReply{
                200, envelope(QJsonArray{QJsonObject{{"ConfigNumberID", 999}, {"ConfigNumber", "STALE"}}}),
                800});
        choose(combo(page.get(), "cbDeviceType"), QStringLiteral("Gateway"));
        // Waits until the first request has actually gone out, so the stale reply is pending when
        // the type changes.
        QTRY_COMPARE(standIn->server().requestsTo(QStringLiteral("/GetConfigNumbers")).size(), 1);
        choose(combo(page.get(), "cbDeviceType"), QStringLiteral("Water Level Sensor"));
        QComboBox* configs = combo(page.get(), "cbDeviceConfigNumber");
        // CFG-202 belongs to the second type's list, so this proves the current list has loaded.
        QTRY_VERIFY(configs->findText(QStringLiteral("CFG-202")) >= 0);
        // A hardware list answered well after the stale one's time.
        standIn->server().scriptNextReply(QStringLiteral("/GetHardwareVersions"),
                                          ScriptedReply{200, envelope(QJsonArray{}), 1600});
        // The worker is found as a child of the page, which lets the spy wait on its ready signal
        // directly.
        auto* hardwareWorker = page->findChild<GetHardwareVersionsWorker*>();
        QSignalSpy hardware(hardwareWorker, &GetHardwareVersionsWorker::AllHardwareVerReady);
        choose(configs, QStringLiteral("CFG-202"));
        // wait returns false if the signal does not come within ten seconds, which fails the case
        // instead of hanging it.
        QVERIFY(hardware.wait(10000));
        // The stale entry never appears, and CFG-203 from the current list is still present, so
        // the late reply neither added rows nor cleared the list.
        QCOMPARE(configs->findText(QStringLiteral("STALE")), -1);
        QVERIFY(configs->findText(QStringLiteral("CFG-203")) >= 0);
    }

    // The type list is delayed past the record; the box is empty when the UID shows, and once the
    // single type arrives, the record's type is selected.
    void aTypeListAfterTheRecordKeepsTheRecordsType()
    {
        standIn->server().scriptNextReply(
            QStringLiteral("/GetDeviceTypes"),
            ScriptedReply{200, envelope(QJsonArray{QJsonObject{{"DeviceTypeID", 1}, {"Type", "Gateway"}}}),
                          1500});
        // Built directly rather than through editPage, whose wait on the software box would hold
        // the test until after the type list arrives and hide the empty moment checked next.
        auto page = std::make_unique<AlterDevicesWindow>(nullptr, UserEmail, true, SeedDevice, true,
                                                         standIn->token());
        QTRY_COMPARE(edit(page.get(), "edtDeviceUID")->text(), SeedDevice);
        QCOMPARE(combo(page.get(), "cbDeviceType")->count(), 0);
        QTRY_COMPARE(combo(page.get(), "cbDeviceType")->count(), 1);
        QCOMPARE(combo(page.get(), "cbDeviceType")->currentText(), QStringLiteral("Gateway"));
    }

    // Two added parameters both have ParameterID 0, so the edit must pick its row by table
    // position, not by ID.
    void addedParametersAreToldApartByPlace()
    {
        // Two template parameters that the device lacks; the second's unit is in no unit list.
        standIn->server().scriptNextReply(
            QStringLiteral("/GetTemplateParameters"),
            ScriptedReply{200, envelope(QJsonArray{QJsonObject{{"Code", "A"},
                                                               {"Name", "Alpha"},
                                                               {"Unit", "m"},
                                                               {"UnitOfMeasurementID", 1},
                                                               {"Formula", "x"},
                                                               {"IsUsed", false}},
                                                   QJsonObject{{"Code", "B"},
                                                               {"Name", "Beta"},
                                                               {"Unit", "?"},
                                                               {"UnitOfMeasurementID", 9999},
                                                               {"Formula", "x*2"},
                                                               {"IsUsed", false}}})});
        auto page = editPage(SeedDevice);
        QComboBox* templates = combo(page.get(), "cbDeviceParameters");
        choose(templates, QStringLiteral("Alpha"));
        button(page.get(), "btnDeviceParameterAdd")->click();
        choose(templates, QStringLiteral("Beta"));
        button(page.get(), "btnDeviceParameterAdd")->click();
        QTableView* details = table(page.get(), "tbDeviceParameterDetails");
        // Two seed rows plus the two added ones give four rows.
        QCOMPARE(details->model()->rowCount(), 4);

        // First a listed unit is loaded, then Beta's unlisted one: no unit is left chosen.
        emit details->clicked(details->model()->index(2, 0));
        QCOMPARE(combo(page.get(), "cbDeviceParameterUnits")->currentIndex() >= 0, true);
        emit details->clicked(details->model()->index(3, 0));
        QCOMPARE(edit(page.get(), "edtDeviceParameterName")->text(), QStringLiteral("Beta"));
        QCOMPARE(combo(page.get(), "cbDeviceParameterUnits")->currentIndex(), -1);
        edit(page.get(), "edtDeviceParameterName")->setText(QStringLiteral("Beta 2"));
        // The update goes to row 3, which the details table reports as Beta 2, leaving Alpha in
        // row 2 unchanged.
        button(page.get(), "btnDeviceUpdateParameter")->click();

        QCOMPARE(column(details->model(), 1),
                 (QStringList{"Battery Voltage", "Signal Strength", "Alpha", "Beta 2"}));
        // Columns 3 and 5 are unit ID and ParameterID; Beta 2 keeps 9999 even though no unit row
        // was selected.
        QCOMPARE(column(details->model(), 3), (QStringList{"5", "7", "1", "9999"}));
        QCOMPARE(column(details->model(), 5), (QStringList{"1001", "1002", "0", "0"}));
    }

    // Each row names the list page button to click, whether a seed row must be selected first, and
    // the caption the action button should then show.
    void devicesPageOpensTheFormAndTheViewPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("oneRow");
        QTest::addColumn<QString>("caption");
        QTest::newRow("New") << "btnDisplayFormNew" << false << "Create";
        QTest::newRow("Edit, one row") << "btnDisplayFormEdit" << true << "Update";
        QTest::newRow("View Details") << "btnDisplayFormViewDetails" << true << "Refresh";
    }

    void devicesPageOpensTheFormAndTheViewPage()
    {
        QFETCH(QString, name);
        QFETCH(bool, oneRow);
        QFETCH(QString, caption);
        // refresh loads the device list; the wait below makes sure rows exist before one is
        // selected.
        DevicesWindow window(nullptr, UserEmail, true, standIn->token());
        window.refresh();
        QTableView* list = table(&window, "tbDisplayFormAll");
        QTRY_VERIFY(list->model() && list->model()->rowCount() > 0);
        if (oneRow) {
            // Finds the seed row by its UID in column 0; exactly one match is required.
            const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                               SeedDevice, 1, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            list->selectionModel()->select(found.first(),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        button(&window, name.toLatin1().constData())->click();
        auto* stack = child<QStackedWidget>(&window, "swDisplayForm");
        // The stack is expected to hold two pages after a button is clicked, with the opened one
        // current.
        QCOMPARE(stack->count(), 2);
        QPushButton* action = button(&window, "btnDisplayFormAction");
        QCOMPARE(action->text(), caption);
        QVERIFY(action->isEnabled());
        QWidget* page = stack->currentWidget();
        // Refresh means the view page: it asks for the latest posts once on opening with only the
        // DeviceID, and the action button asks once more.
        if (caption == QStringLiteral("Refresh")) {
            QVERIFY(qobject_cast<ViewDeviceDetailsWindow*>(page));
            QTRY_COMPARE(standIn->server().requestsTo(LatestPostPath).size(), 1);
            QCOMPARE(standIn->server().requestsTo(LatestPostPath).first().body,
                     body(QJsonObject{{"DeviceID", SeedDevice}}));
            action->click();
            QTRY_COMPARE(standIn->server().requestsTo(LatestPostPath).size(), 2);
        } else {
            auto* form = qobject_cast<AlterDevicesWindow*>(page);
            QVERIFY(form);
            // The details group is hidden for a new device and shown when editing.
            QCOMPARE(child<QWidget>(form, "gbDeviceParametersDetails")->isHidden(), !oneRow);
            if (oneRow) {
                QTRY_COMPARE(edit(form, "edtDeviceUID")->text(), SeedDevice);
                QTRY_VERIFY(combo(form, "cbDeviceSV")->currentIndex() >= 0);
            }
            action->click();
            // On an edit, the action reaches the reason prompt; on a blank new form, the first
            // check fails with an information dialog instead.
            QCOMPARE(dialogs->last().kind, oneRow ? Kind::TextInput : Kind::Information);
        }
        // Waits until no request is outstanding before the window goes out of scope.
        QTRY_COMPARE(requestsOut(&window), 0);
    }

    void viewPageShowsPostsAndAParametersPosts()
    {
        auto page =
            std::make_unique<ViewDeviceDetailsWindow>(nullptr, UserEmail, SeedDevice, standIn->token());
        QTableView* parameters = table(page.get(), "tbDeviceParameterDetails");
        QTableView* posts = table(page.get(), "tbDeviceLatestPost");
        // Two parameter rows and two post rows come from the seed, and the post table has five
        // columns before any parameter is chosen.
        QTRY_VERIFY(parameters->model() && parameters->model()->rowCount() == 2);
        QTRY_VERIFY(posts->model() && posts->model()->rowCount() == 2);
        QCOMPARE(posts->model()->columnCount(), 5);
        QCOMPARE(edit(page.get(), "edtDeviceName")->text(), QStringLiteral("Ridgeview Gateway"));

        // Sorted by name, descending: Signal Strength (1002) comes first.
        parameters->sortByColumn(1, Qt::DescendingOrder);
        emit parameters->clicked(parameters->model()->index(0, 0));
        // A parameter's posts use six columns, 20 rows here, with the parameter name in column 0
        // and the time text in column 5.
        QTRY_COMPARE(posts->model()->columnCount(), 6);
        QCOMPARE(posts->model()->rowCount(), 20);
        QCOMPARE(posts->model()->index(0, 0).data().toString(), QStringLiteral("Signal Strength"));
        QCOMPARE(posts->model()->index(0, 5).data().toString(), QStringLiteral("00:00:07"));
        const auto sent = standIn->server().requestsTo(ParamPostsPath);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().body, body(QJsonObject{{"ParameterID", 1002}}));

        // Refreshing the latest posts brings back the five-column table.
        page->RefreshLatestPost();
        QTRY_COMPARE(posts->model()->columnCount(), 5);
    }

    void viewPageFailureBoxIsTitled130()
    {
        // Status false makes the reply a failure, with Info null.
        standIn->server().scriptNextReply(
            LatestPostPath,
            ScriptedReply{200, QByteArray(R"({"Status":false,"Message":"No posts yet","Info":null})")});
        auto page =
            std::make_unique<ViewDeviceDetailsWindow>(nullptr, UserEmail, SeedDevice, standIn->token());
        // The failure raises exactly one critical dialog, whose title is "1.30" and whose text is
        // the server message followed by CRLF.
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().title, QStringLiteral("1.30"));
        QCOMPARE(dialogs->last().text, QStringLiteral("No posts yet\r\n"));
    }

    // A parameter reply that arrives after the latest posts were refreshed must not be passed on.
    void aLateParameterReplyAfterRefreshIsDropped()
    {
        auto page =
            std::make_unique<ViewDeviceDetailsWindow>(nullptr, UserEmail, SeedDevice, standIn->token());
        QTableView* parameters = table(page.get(), "tbDeviceParameterDetails");
        QTableView* posts = table(page.get(), "tbDeviceLatestPost");
        QTRY_VERIFY(parameters->model() && parameters->model()->rowCount() == 2);
        QTRY_VERIFY(posts->model() && posts->model()->columnCount() == 5);

        auto* paramWorker = page->findChild<GetParameterLatestPostsWorker*>();
        auto* latestWorker = page->findChild<GetDeviceLatestPostWorker*>();
        QSignalSpy paramPosts(paramWorker, &GetParameterLatestPostsWorker::ParamPostReady);
        QSignalSpy latest(latestWorker, &GetDeviceLatestPostWorker::LatestPostReady);
        // The parameter reply is delayed so that a refresh can be sent while it is still pending.
        standIn->server().scriptNextReply(ParamPostsPath, ScriptedReply{200, envelope(QJsonArray{}), 800});
        emit parameters->clicked(parameters->model()->index(0, 0));
        QTRY_COMPARE(standIn->server().requestsTo(ParamPostsPath).size(), 1);
        page->RefreshLatestPost();
        // The first refresh is answered without extra delay, before the parameter reply.
        QTRY_COMPARE(latest.count(), 1);
        // A second refresh answered well after the parameter reply's time.
        standIn->server().scriptNextReply(LatestPostPath, ScriptedReply{200, envelope(QJsonArray{}), 1600});
        page->RefreshLatestPost();
        QVERIFY(latest.wait(10000));
        // ParamPostReady never fired, so the reply that came after the refresh was dropped.
        QCOMPARE(paramPosts.count(), 0);
    }

    void exportBeforeAnyReplyAndAfterOne()
    {
        // The temporary directory and the files in it are removed when dir leaves scope at the end
        // of the case.
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty.csv"));
        {
            // A view page with an empty UID sends no request, and exporting from it still writes a
            // file at the path answered to the save prompt.
            auto page =
                std::make_unique<ViewDeviceDetailsWindow>(nullptr, UserEmail, QString(), standIn->token());
            QCOMPARE(standIn->server().requests().size(), 0);
            dialogs->answer(empty);
            button(page.get(), "btnDeviceDetailsExport")->click();
            QVERIFY(QFile::exists(empty));
        }

        // One post whose parameter name contains quotes, to check the CSV escaping.
        standIn->server().scriptNextReply(
            LatestPostPath,
            ScriptedReply{200, envelope(QJsonArray{QJsonObject{{"Parameter", "Level \"A\""},
                                                               {"Unit", "m"},
                                                               {"Formula", "x"},
                                                               {"LatestValue", 21.5},
                                                               {"MostRecentPost", "2026-12-14 10:00:00"}}})});
        auto page =
            std::make_unique<ViewDeviceDetailsWindow>(nullptr, UserEmail, SeedDevice, standIn->token());
        QTableView* posts = table(page.get(), "tbDeviceLatestPost");
        QTRY_VERIFY(posts->model() && posts->model()->rowCount() == 1);
        const QString file = dir.filePath(QStringLiteral("posts.csv"));
        dialogs->answer(file);
        button(page.get(), "btnDeviceDetailsExport")->click();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Every field is quoted, inner quotes are doubled, lines end in CRLF and the header comes
        // from the reply keys; the numeric LatestValue 21.5 is expected as an empty field.
        QCOMPARE(written.readAll(),
                 QByteArray("\"Parameter\",\"Unit\",\"Formula\",\"LatestValue\",\"MostRecentPost\"\r\n"
                            "\"Level \"\"A\"\"\",\"m\",\"x\",\"\",\"2026-12-14 10:00:00\"\r\n"));
    }
};

// Expands to a main() that creates the application object and runs every private slot of the class
// as a test case.
QTEST_MAIN(DeviceFormsTest)
#include "tst_deviceforms.moc"
