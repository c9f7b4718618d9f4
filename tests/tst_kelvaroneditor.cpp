/*
 * Drives the device editor window AlterKelvaronWindow against a scripted fixture server and
 * scripted dialogs. The constructor's isEdit and isSettings flags pick the mode: creating from a
 * setup device, editing stored details, a settings page that sends a battery capacity, or a view
 * that refreshes and exports the latest settings post. init builds a fresh fixture and dialog
 * script for each test and calls holdToasts. Tests then fill widgets by object name, call
 * SubmitKelvaron, and check the recorded requests and their exact bodies, the dialogs, toastTexts
 * and the server's stored data. Asynchronous steps are awaited with QTRY macros or qWaitFor until
 * requestsOut reports no reply pending, and cleanup checks that no override cursor was left set.
 */
#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/kelvaron/AlterKelvaronWindow.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

const QString UserEmail = QStringLiteral("ann@example.invalid");
// Every endpoint the tests count or inspect shares this controller prefix.
const QString Prefix = QStringLiteral("/KelvaronController/");
const QString Details = Prefix + "GetKelvaronDetails";
const QString Post = Prefix + "GetLatestSettingsPost";
const QString Create = Prefix + "CreateKelvaronMetaData";
const QString Update = Prefix + "UpdateKelvaronMetaData";
const QString Capacity = Prefix + "SetBatCapacitySetting";
// Ridgeview Inverter 1: one string (601, South), Low occupancy, Waterkloof.
const QString Ridgeview = QStringLiteral("00A4C1384072");
// Meridian Inverter 1: three strings, the last stored as 315 degrees.
const QString Meridian = QStringLiteral("00A4C13882BF");

// Looks a combo up by object name through the child helper.
QComboBox* combo(QObject* page, const char* name)
{
    return child<QComboBox>(page, name);
}

// Chooses a row as the user does: the row becomes current and the combo reports the activation.
void choose(QComboBox* box, const QString& text)
{
    // findText gives -1 for a missing row, and qFatal then ends the whole run rather than failing
    // only this test.
    const int row = box->findText(text);
    if (row < 0)
        qFatal("no row %s", qPrintable(text));
    // Qt sends activated only for user interaction, never for setCurrentIndex, so the signal is
    // emitted by hand to reach the page's handlers.
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// A latest-post reply with one row per (ParameterName, Parameter, LatestValue, DesiredValue).
QByteArray postReply(const QList<QStringList>& rows)
{
    // Formula and MostRecentPost are the same for every row; only the four given cells vary.
    QJsonArray info;
    for (const QStringList& row : rows)
        info.append(QJsonObject{{"ParameterName", row.at(0)},
                                {"Parameter", row.at(1)},
                                {"Formula", "x"},
                                {"LatestValue", row.at(2)},
                                {"DesiredValue", row.at(3)},
                                {"MostRecentPost", "2026-12-14T06:05:00"}});
    // The rows go inside the Status, Message and Info envelope that every reply in these tests
    // uses.
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", info}}).toJson();
}

QByteArray capacityBody(int capacity, const QString& id)
{
    // The exact bytes of a capacity request are compared, so this reproduces the four-space
    // indentation, key order and trailing newline; e.g. 12 gives a first field of "Capacity": 12.
    return QStringLiteral("{\n    \"Capacity\": %1,\n    \"DeviceID\": \"%2\"\n}\n")
        .arg(capacity)
        .arg(id)
        .toUtf8();
}

QStringList treeRows(QObject* page)
{
    // Each top-level row becomes its cells joined by '|': direction name, rating, angle, numeric
    // direction sent and string id. The last cell is empty for a string the server has not stored
    // yet.
    auto* tree = child<QTreeWidget>(page, "twKelvaronPanelStrings");
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < tree->columnCount(); ++c)
            cells << tree->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestKelvaronEditor : public QObject
{
    Q_OBJECT
private:
    // Both are rebuilt in init for every test function, so scripted replies, recorded requests,
    // stored data and dialog answers never carry over between tests.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    StandInServer& server() { return standIn->server(); }
    // Parses the newest request to path; constLast needs at least one, so callers first wait for
    // or check a count.
    QJsonObject lastBody(const QString& path) { return server().requestsTo(path).constLast().json(); }
    // Reads the server's current record for a device from its kelvaronDevices array, or gives an
    // empty object when no DeviceID matches.
    QJsonObject stored(const QString& id)
    {
        for (const QJsonValue& v : server().data().value("kelvaronDevices").toArray())
            if (v.toObject().value("DeviceID").toString() == id)
                return v.toObject();
        return {};
    }

    // Create mode counts as loaded once two setup serials and three battery, inverter and
    // occupancy entries are in. On timeout it only warns, leaving the test's own checks to report
    // what is missing.
    std::unique_ptr<AlterKelvaronWindow> createPage()
    {
        auto page = std::make_unique<AlterKelvaronWindow>(nullptr, UserEmail, false, false, QString());
        if (!QTest::qWaitFor([&] {
                return combo(page.get(), "cbKelvaronSerialNumber")->count() == 2 &&
                       combo(page.get(), "cbKelvaronBatteryType")->count() == 3 &&
                       combo(page.get(), "cbKelvaronInverterType")->count() == 3 &&
                       combo(page.get(), "cbKelvaronOccupancyLevel")->count() == 3;
            }))
            qWarning("create page did not load");
        return page;
    }
    // Loaded means the id field shows the requested id and no reply is pending, which covers the
    // details and post requests sent after the lookups.
    std::unique_ptr<AlterKelvaronWindow> shownPage(const QString& id, bool isEdit, bool isSettings)
    {
        auto page = std::make_unique<AlterKelvaronWindow>(nullptr, UserEmail, isEdit, isSettings, id);
        if (!QTest::qWaitFor([&] {
                return child<QLineEdit>(page.get(), "edtKelvaronUID")->text() == id &&
                       requestsOut(page.get()) == 0;
            }))
            qWarning("page did not load");
        return page;
    }
    // The direction goes through choose, since the add button refuses a string with no direction.
    void addString(QObject* page, const QString& direction, int rating, int angle)
    {
        choose(combo(page, "cbKelvaronPanelDirection"), direction);
        child<QSpinBox>(page, "sbKelvaronStringRating")->setValue(rating);
        child<QSpinBox>(page, "sbKelvaronAngle")->setValue(angle);
        button(page, "btnKelvaronAddPanelString")->click();
    }

private slots:
    void init()
    {
        standIn = std::make_unique<StandInFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        holdToasts();
    }
    void cleanup()
    {
        releaseToasts();
        dialogs.reset();
        standIn.reset();
        // Every asynchronous path has to restore the busy cursor, including failed and superseded
        // replies.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void formAsGiven()
    {
        // A create-mode page on the stack, used for static form properties only.
        AlterKelvaronWindow page(nullptr, UserEmail, false, false, QString());
        QCOMPARE(page.size(), QSize(1190, 709));
        QCOMPARE(child<QGroupBox>(&page, "groupBox")->title(), QStringLiteral("Kelvaron Details"));
        QCOMPARE(button(&page, "btnKelvaronSearch")->text(), QStringLiteral("     Search     "));
        QCOMPARE(button(&page, "btnKelvaronSettingsExport")->text(), QStringLiteral("     Export      "));
        auto* latitude = child<QDoubleSpinBox>(&page, "sbKelvaronLatitude");
        QCOMPARE(latitude->decimals(), 7);
        QCOMPARE(latitude->minimum(), -90.0);
        QCOMPARE(child<QDoubleSpinBox>(&page, "sbKelvaronLongitude")->maximum(), 180.0);
        QCOMPARE(child<QSpinBox>(&page, "sbKelvaronStringRating")->maximum(), 9999999);
        QCOMPARE(child<QSpinBox>(&page, "sbKelvaronAngle")->maximum(), 90);
        QCOMPARE(child<QSpinBox>(&page, "sbKelvaronInverterBatteryCapacity")->buttonSymbols(),
                 QAbstractSpinBox::NoButtons);
        QStringList directions;
        for (int i = 0; i < combo(&page, "cbKelvaronPanelDirection")->count(); ++i)
            directions << combo(&page, "cbKelvaronPanelDirection")->itemText(i);
        QCOMPARE(directions, (QStringList{"North", "NorthEast", "East", "SouthEast", "South", "SouthWest",
                                          "West", "NorthWest"}));
        // No direction is preselected, which is what makes the panel-direction prompt reachable.
        QCOMPARE(combo(&page, "cbKelvaronPanelDirection")->currentIndex(), -1);
        // The id field stays read-only in create mode, and search stays disabled until text is
        // typed.
        QVERIFY(!child<QLineEdit>(&page, "edtKelvaronUID")->isEnabled());
        QVERIFY(!button(&page, "btnKelvaronSearch")->isEnabled());
        QVERIFY(child<QGroupBox>(&page, "gbKelvaronSettings")->isHidden());
        QVERIFY(child<QGroupBox>(&page, "gbKelvaronLatestPost")->isHidden());
        // Waits out the lookups so that no reply is pending when the page is destroyed.
        QTRY_COMPARE(requestsOut(&page), 0);
    }

    void createFromASetupDevice()
    {
        auto page = createPage();
        // The setup devices and the three lookups went out together, and no details were asked.
        QCOMPARE(server().requestsTo(Prefix + "GetKelvaronSetupDevices").size(), 1);
        QCOMPARE(server().requestsTo(Prefix + "GetInverterTypes").size(), 1);
        QCOMPARE(server().requestsTo(Details).size(), 0);
        QCOMPARE(server().requestsTo(Post).size(), 0);

        // Picking a serial fills the id, site and area from that setup device without any details
        // request.
        choose(combo(page.get(), "cbKelvaronSerialNumber"), "SN-240601");
        QCOMPARE(child<QLineEdit>(page.get(), "edtKelvaronUID")->text(), QStringLiteral("00A4C138C001"));
        QCOMPARE(child<QLineEdit>(page.get(), "edtKelvaronSite")->text(),
                 QStringLiteral("Sandton Office Park"));
        QCOMPARE(combo(page.get(), "cbKelvaronArea")->currentText(), QStringLiteral("Sandton (10)"));
        choose(combo(page.get(), "cbKelvaronInverterType"), "SunSynk 8kW");
        choose(combo(page.get(), "cbKelvaronBatteryType"), "Lithium NMC");
        choose(combo(page.get(), "cbKelvaronOccupancyLevel"), "High");
        child<QSpinBox>(page.get(), "sbKelvaronBatteryQuantity")->setValue(4);
        addString(page.get(), "East", 3300, 25);
        // East goes out as -90, and the id cell is empty because the string is not yet stored.
        QCOMPARE(treeRows(page.get()), QStringList{"East|3300|25|-90|"});
        // Adding clears the direction and resets the rating to 0, so the next string starts blank.
        QCOMPARE(combo(page.get(), "cbKelvaronPanelDirection")->currentIndex(), -1);
        QCOMPARE(child<QSpinBox>(page.get(), "sbKelvaronStringRating")->value(), 0);

        QSignalSpy complete(page.get(), &AlterKelvaronWindow::ActionComplete);
        page->SubmitKelvaron();
        QTRY_COMPARE(complete.count(), 1);
        // Create mode asks for no reason; the body carries a fixed one instead.
        QCOMPARE(dialogs->count(Kind::TextInput), 0);
        // Compared byte for byte, so key order, indentation and number formatting all count. The
        // ids come from the chosen lookups and the setup device's area.
        QCOMPARE(server().requestsTo(Create).constLast().body, QByteArray(R"({
    "KelvaronMetaDataObject": {
        "BatteryQTY": 4,
        "BatteryTypeID": 3,
        "DeviceID": "00A4C138C001",
        "KelvaronTypeID": 2,
        "Latitude": -26.204103,
        "LoadsheddingAreaID": "eskde-10-sandton",
        "Longitude": 28.047305,
        "OrganisationID": 10,
        "SolarStrings": [
            {
                "Angle": 25,
                "StringDirection": -90,
                "StringRating": 3300
            }
        ]
    },
    "Reason": "New Kelvaron",
    "UserEmail": "ann@example.invalid"
}
)"));
        // The loadshedding note is toasted before the success message.
        QCOMPARE(toastTexts(),
                 (QStringList{" ** TAKE NOTE **: Changing the loadshedding area will change the sites "
                              "loadsheddingareas.",
                              "Kelvaron data successfully created."}));
        // The server kept the new record with the inverter type id that was sent.
        QCOMPARE(stored("00A4C138C001").value("KelvaronTypeID").toInt(), 2);
    }

    void areaChosenFromASearch()
    {
        auto page = createPage();
        choose(combo(page.get(), "cbKelvaronSerialNumber"), "SN-240614");
        child<QLineEdit>(page.get(), "edtKelvaronAreaSearch")->setText("SEA");
        QVERIFY(button(page.get(), "btnKelvaronSearch")->isEnabled());
        button(page.get(), "btnKelvaronSearch")->click();
        // The search replaces the area list with its single match.
        QTRY_COMPARE(combo(page.get(), "cbKelvaronArea")->count(), 1);
        QCOMPARE(lastBody(Prefix + "SearchLoadsheddingAreas"), (QJsonObject{{"Area", "SEA"}}));
        choose(combo(page.get(), "cbKelvaronArea"), "Sea Point (13)");
        choose(combo(page.get(), "cbKelvaronInverterType"), "SunSynk 5kW");
        choose(combo(page.get(), "cbKelvaronBatteryType"), "Lead Acid AGM");
        addString(page.get(), "North", 1000, 10);
        page->SubmitKelvaron();
        QTRY_COMPARE(server().requestsTo(Create).size(), 1);
        const QJsonObject sent = lastBody(Create).value("KelvaronMetaDataObject").toObject();
        QCOMPARE(sent.value("LoadsheddingAreaID").toString(), QStringLiteral("capetown-13-seapoint"));
        QCOMPARE(sent.value("Latitude").toDouble(), -33.934512);
        // With no occupancy chosen, the key is left out of the body rather than sent empty or as
        // zero.
        QVERIFY(!sent.contains("OccupancyLevelID"));
    }

    // A search superseded by a newer one fills nothing, whichever reply comes last.
    void onlyTheLatestSearchFills()
    {
        auto page = createPage();
        const QString path = Prefix + "SearchLoadsheddingAreas";
        // The first search's reply is held back 400 ms so that it arrives after the second one's;
        // the 600 ms wait below lets it land before the combo is read.
        server().scriptNextReply(
            path,
            {200, R"({"Status":true,"Message":"Success","Info":[{"ID":"old-1","Name":"Old Area"}]})", 400});
        child<QLineEdit>(page.get(), "edtKelvaronAreaSearch")->setText("OLD");
        button(page.get(), "btnKelvaronSearch")->click();
        QTRY_COMPARE(server().requestsTo(path).size(), 1);
        child<QLineEdit>(page.get(), "edtKelvaronAreaSearch")->setText("SEA");
        button(page.get(), "btnKelvaronSearch")->click();
        QTRY_COMPARE(combo(page.get(), "cbKelvaronArea")->count(), 1);
        QTest::qWait(600);
        QCOMPARE(combo(page.get(), "cbKelvaronArea")->itemText(0), QStringLiteral("Sea Point (13)"));
        // The cursor set for the superseded search must be restored too.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void checksInOrder_data()
    {
        // filled counts the fields chosen in order. -1 and -2 only type text into an editable
        // combo, which must count as no choice.
        QTest::addColumn<int>("filled");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << 0 << "Please select a Kelvaron device serial number.";
        QTest::newRow("typed serial") << -1 << "Please select a Kelvaron device serial number.";
        QTest::newRow("serial") << 1 << "Please select a Inverter type.";
        QTest::newRow("typed inverter type") << -2 << "Please select a Inverter type.";
        QTest::newRow("inverter type") << 2 << "Please select a Battery type.";
        QTest::newRow("battery type") << 3 << "Please add a Solar Panel strings.";
    }
    void checksInOrder()
    {
        QFETCH(int, filled);
        QFETCH(QString, message);
        auto page = createPage();
        if (filled == -1)
            combo(page.get(), "cbKelvaronSerialNumber")->setEditText("SN-240601");
        // -2 also picks the serial, so that only the inverter type is merely typed.
        if (filled >= 1 || filled == -2)
            choose(combo(page.get(), "cbKelvaronSerialNumber"), "SN-240601");
        if (filled == -2)
            combo(page.get(), "cbKelvaronInverterType")->setEditText("SunSynk 5kW");
        if (filled >= 2)
            choose(combo(page.get(), "cbKelvaronInverterType"), "SunSynk 5kW");
        if (filled >= 3)
            choose(combo(page.get(), "cbKelvaronBatteryType"), "Lead Acid AGM");
        page->SubmitKelvaron();
        // Exactly one information dialog and no toast or request: validation stops at the first
        // missing field.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, message);
        QVERIFY(toastTexts().isEmpty());
        QCOMPARE(server().requestsTo(Create).size(), 0);
    }

    void addAndRemoveStrings()
    {
        AlterKelvaronWindow page(nullptr, UserEmail, false, false, QString());
        // Adding with no direction chosen only shows a prompt.
        button(&page, "btnKelvaronAddPanelString")->click();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a panel direction."));
        // A rating and angle of 0 are accepted, and the same string may be added twice.
        addString(&page, "South", 0, 0);
        addString(&page, "North", 500, 90);
        addString(&page, "South", 0, 0);
        // North goes out as 180 and South as 0.
        QCOMPARE(treeRows(&page), (QStringList{"South|0|0|0|", "North|500|90|180|", "South|0|0|0|"}));
        auto* tree = child<QTreeWidget>(&page, "twKelvaronPanelStrings");
        QVERIFY(!button(&page, "btnKelvaronRemovePanelString")->isEnabled());
        // itemClicked is emitted directly to select row 1, which enables remove.
        emit tree->itemClicked(tree->topLevelItem(1), 0);
        QVERIFY(button(&page, "btnKelvaronRemovePanelString")->isEnabled());
        button(&page, "btnKelvaronRemovePanelString")->click();
        // Only the clicked middle row goes; the two equal rows both stay.
        QCOMPARE(treeRows(&page), (QStringList{"South|0|0|0|", "South|0|0|0|"}));
        // Nothing is selected after removal, so remove is disabled again.
        QVERIFY(!button(&page, "btnKelvaronRemovePanelString")->isEnabled());
        QTRY_COMPARE(requestsOut(&page), 0);
    }

    void editKeepsWhatItFetched()
    {
        // A coordinate with more digits than the box shows goes back as it came.
        QJsonArray devices = server().data().value("kelvaronDevices").toArray();
        // Gives the first seeded device a latitude with eight decimals, one more than the box's 7.
        QJsonObject ridgeview = devices.at(0).toObject();
        ridgeview.insert("Latitude", -25.78061234);
        devices.replace(0, ridgeview);
        server().data().insert("kelvaronDevices", devices);

        auto page = shownPage(Ridgeview, true, false);
        // The gate: the details went out only after the lookups had come back.
        const QList<RecordedRequest> all = server().requests();
        int lastLookup = -1, details = -1;
        for (int i = 0; i < all.size(); ++i) {
            // Lookups are recognised by their path endings, and the last of them must precede the
            // details request.
            if (all.at(i).path.endsWith("Types") || all.at(i).path.endsWith("Levels"))
                lastLookup = i;
            if (all.at(i).path == Details)
                details = i;
        }
        QVERIFY(lastLookup >= 0 && details > lastLookup);
        QCOMPARE(lastBody(Details), (QJsonObject{{"DeviceID", Ridgeview}}));
        // Edit mode also fetches the latest post, once.
        QCOMPARE(server().requestsTo(Post).size(), 1);
        // The serial cannot be changed in edit mode.
        QVERIFY(!combo(page.get(), "cbKelvaronSerialNumber")->isEnabled());
        QCOMPARE(combo(page.get(), "cbKelvaronSerialNumber")->currentText(), QStringLiteral("SN-240150"));
        QCOMPARE(child<QLineEdit>(page.get(), "edtKelvaronSite")->text(),
                 QStringLiteral("Ridgeview Reservoir"));
        QCOMPARE(combo(page.get(), "cbKelvaronOccupancyLevel")->currentText(), QStringLiteral("Low"));
        QCOMPARE(combo(page.get(), "cbKelvaronInverterType")->currentText(), QStringLiteral("SunSynk 5kW"));
        QCOMPARE(combo(page.get(), "cbKelvaronArea")->currentText(), QStringLiteral("Waterkloof (3)"));
        // The stored string keeps its id 601 in the last column.
        QCOMPARE(treeRows(page.get()), QStringList{"South|3300|25|0|601"});

        addString(page.get(), "West", 1200, 20);
        child<QDoubleSpinBox>(page.get(), "sbKelvaronLongitude")->setValue(28.1);
        // An empty reason is still an answer, not a cancel; the body then reports a fixed text for
        // it.
        dialogs->answer(QString());
        QSignalSpy complete(page.get(), &AlterKelvaronWindow::ActionComplete);
        page->SubmitKelvaron();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QCOMPARE(
            dialogs->last().text,
            QStringLiteral("Are you sure you want to update 00A4C1384072 the Kelvaron device?\r\nReason:"));
        const QByteArray body = server().requestsTo(Update).constLast().body;
        // The untouched latitude goes back with all eight decimals; the longitude sends the value
        // that was set.
        QVERIFY(body.contains("\"Latitude\": -25.78061234,"));
        QVERIFY(body.contains("\"Longitude\": 28.1,"));
        const QJsonObject request = QJsonDocument::fromJson(body).object();
        QCOMPARE(request.value("Reason").toString(), QStringLiteral("No reason provided"));
        const QJsonObject sent = request.value("KelvaronMetaDataObject").toObject();
        // Organisation, occupancy and weather-site ids are the ones fetched for the device,
        // unchanged by the edit.
        QCOMPARE(sent.value("OrganisationID").toInt(), 4);
        QCOMPARE(sent.value("OccupancyLevelID").toInt(), 1);
        QCOMPARE(sent.value("SolarWeatherSiteID").toInt(), 3004);
        QCOMPARE(sent.value("LoadsheddingAreaID").toString(), QStringLiteral("tshwane-3-waterkloof"));
        // The kept string sends its id 601, the new one sends 0, and West goes out as 90.
        QCOMPARE(
            sent.value("SolarStrings").toArray(),
            (QJsonArray{
                QJsonObject{
                    {"Angle", 25}, {"SolarStringID", 601}, {"StringDirection", 0}, {"StringRating", 3300}},
                QJsonObject{
                    {"Angle", 20}, {"SolarStringID", 0}, {"StringDirection", 90}, {"StringRating", 1200}}}));
        QCOMPARE(toastTexts().constLast(), QStringLiteral("Kelvaron data successfully updated."));
        // The stand-in gave the added string an id and kept the other.
        const QJsonArray strings = stored(Ridgeview).value("SolarStrings").toArray();
        QCOMPARE(strings.size(), 2);
        QCOMPARE(strings.at(0).toObject().value("SolarStringID").toInt(), 601);
        // Only a larger id is required, not a particular one.
        QVERIFY(strings.at(1).toObject().value("SolarStringID").toInt() > 601);
    }

    void editCancelledOrRefused()
    {
        auto page = shownPage(Ridgeview, true, false);
        page->SubmitKelvaron(); // no answer scripted: cancelled
        QCOMPARE(dialogs->count(Kind::TextInput), 1);
        QCOMPARE(toastTexts().size(), 1); // the note came before the question
        QCOMPARE(server().requestsTo(Update).size(), 0);

        // The next update comes back with Status false. The page must show its Message in a
        // critical dialog and not signal completion.
        server().scriptNextReply(Update,
                                 ScriptedReply{200, R"({"Status": false, "Message": "Invalid area."})"});
        dialogs->answer(QStringLiteral("Moved"));
        QSignalSpy complete(page.get(), &AlterKelvaronWindow::ActionComplete);
        page->SubmitKelvaron();
        page->SubmitKelvaron(); // one save at a time
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Invalid area."));
        // Only one update went out; the second submit, made while the first save was pending, sent
        // nothing.
        QCOMPARE(server().requestsTo(Update).size(), 1);
        QCOMPARE(complete.count(), 0);
        QCOMPARE(lastBody(Update).value("Reason").toString(), QStringLiteral("Moved"));
    }

    void directionsOutsideTheTable()
    {
        // directionName reduces angles modulo 360 onto the table: 315 is -45, SouthEast; -180 is
        // North, like 180; -270 is West, like 90. A value that matches no entry, such as 30, comes
        // back as its number.
        QCOMPARE(AlterKelvaronWindow::directionName(315), QStringLiteral("SouthEast"));
        QCOMPARE(AlterKelvaronWindow::directionName(-180), QStringLiteral("North"));
        QCOMPARE(AlterKelvaronWindow::directionName(-270), QStringLiteral("West"));
        QCOMPARE(AlterKelvaronWindow::directionName(30), QStringLiteral("30"));
        auto page = shownPage(Meridian, true, false);
        // The tree shows the name but keeps the stored 315 in the numeric column.
        QCOMPARE(treeRows(page.get()), (QStringList{"South|4400|25|0|604", "SouthWest|3300|30|45|605",
                                                    "SouthEast|2750|15|315|606"}));
        dialogs->answer(QStringLiteral("Same"));
        page->SubmitKelvaron();
        QTRY_COMPARE(server().requestsTo(Update).size(), 1);
        const QJsonArray strings =
            lastBody(Update).value("KelvaronMetaDataObject").toObject().value("SolarStrings").toArray();
        // The stored 315 goes back unchanged, not rewritten as -45.
        QCOMPARE(strings.at(2).toObject().value("StringDirection").toInt(), 315);
    }

    void failedLookupLeavesTheDetailsUnasked()
    {
        // One lookup answered with Status false must keep the details and post requests from going
        // out.
        server().scriptNextReply(Prefix + "GetBatteryTypes",
                                 ScriptedReply{200, R"({"Status": false, "Message": "Lookup down"})"});
        AlterKelvaronWindow page(nullptr, UserEmail, true, false, Ridgeview);
        QTRY_COMPARE(requestsOut(&page), 0);
        QCOMPARE(dialogs->count(Kind::Critical), 1);
        // The dialog shows the server's Message followed by CRLF.
        QCOMPARE(dialogs->last().text, QStringLiteral("Lookup down\r\n"));
        QCOMPARE(server().requestsTo(Details).size(), 0);
        QCOMPARE(server().requestsTo(Post).size(), 0);
        // With no details loaded, submitting stops at the first validation.
        page.SubmitKelvaron();
        QCOMPARE(dialogs->last().text, QStringLiteral("Please select a Kelvaron device serial number."));
    }

    void settingsCapacity()
    {
        // A post that names no capacity leaves the box at 0, to be entered.
        forgetPostedCapacity(server(), Ridgeview);
        auto page = shownPage(Ridgeview, true, true);
        // Settings mode shows the settings box, hides the panel details and locks the inverter
        // type.
        QVERIFY(!child<QGroupBox>(page.get(), "gbKelvaronSettings")->isHidden());
        QVERIFY(child<QGroupBox>(page.get(), "gbKelvaronPanelDetails")->isHidden());
        QVERIFY(!combo(page.get(), "cbKelvaronInverterType")->isEnabled());
        auto* capacity = child<QSpinBox>(page.get(), "sbKelvaronInverterBatteryCapacity");
        QCOMPARE(capacity->value(), 0);

        // A 0 that was never entered counts as missing, so no request goes out.
        page->SubmitKelvaron();
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().text, QStringLiteral("Please enter a battery capacity."));
        QCOMPARE(server().requestsTo(Capacity).size(), 0);

        // A 0 typed over the 0 shown is an entry.
        capacity->selectAll();
        // Typing goes through key events so that the box registers a user entry; setValue(0) on a
        // box already at 0 would emit nothing.
        QTest::keyClicks(capacity, "0");
        QCOMPARE(capacity->value(), 0);
        // The server's Message is not shown here; the dialog gives a fixed error text instead.
        server().scriptNextReply(Capacity,
                                 ScriptedReply{200, R"({"Status": false, "Message": "Secret detail"})"});
        page->SubmitKelvaron();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(dialogs->last().text, QStringLiteral("Error updating battery capacity."));
        // The typed 0 is sent as the capacity.
        QCOMPARE(server().requestsTo(Capacity).constLast().body,
                 QByteArray("{\n    \"Capacity\": 0,\n    \"DeviceID\": \"00A4C1384072\"\n}\n"));

        // A nonzero value then saves, completes and updates the stored record.
        capacity->setValue(12);
        QSignalSpy complete(page.get(), &AlterKelvaronWindow::ActionComplete);
        page->SubmitKelvaron();
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(toastTexts(), QStringList{"Battery capacity updated."});
        QCOMPARE(stored(Ridgeview).value("BatteryCapacity").toInt(), 12);
    }

    // The settings page shows the capacity that the device's latest settings post names, and an
    // untouched box sends it back as it came; where the post names none the box shows 0 and must be
    // entered first.
    void settingsShowThePostedCapacity_data()
    {
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<QList<QStringList>>("post");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("sent"); // -1: nothing sent, the capacity must be entered

        // A row with a different code, to check that rows other than BATCAP are skipped.
        const QStringList soc{"Minimum State of Charge", "MINSOC", "20", "30"};
        // Unscripted, the server's seeded post gives 5.
        QTest::newRow("the seed's post") << false << QList<QStringList>{} << 5 << 5;
        // A set DesiredValue wins over LatestValue: 8, not 5.
        QTest::newRow("a change still to reach the device")
            << true << QList<QStringList>{soc, {"Battery Capacity", "BATCAP", "5", "8"}} << 8 << 8;
        // An empty DesiredValue falls back to LatestValue, trimmed: " 6 " gives 6.
        QTest::newRow("nothing asked of the device yet")
            << true << QList<QStringList>{{"Battery Capacity", "BATCAP", " 6 ", ""}} << 6 << 6;
        // Matched by the Parameter code, whatever the ParameterName says.
        QTest::newRow("known by its code alone")
            << true << QList<QStringList>{{"Capacity", "BATCAP", "4", "4"}} << 4 << 4;
        // 1500000 shows clamped to the box maximum 999999, yet the untouched box sends the posted
        // 1500000.
        QTest::newRow("beyond the box")
            << true << QList<QStringList>{{"Battery Capacity", "BATCAP", "1500000", "1500000"}} << 999999
            << 1500000;
        QTest::newRow("no capacity in the post") << true << QList<QStringList>{soc} << 0 << -1;
        QTest::newRow("an empty post") << true << QList<QStringList>{} << 0 << -1;
        // Neither value reads as a whole number, so this counts as no capacity.
        QTest::newRow("no number") << true << QList<QStringList>{{"Battery Capacity", "BATCAP", "n/a", "4.5"}}
                                   << 0 << -1;
    }
    void settingsShowThePostedCapacity()
    {
        QFETCH(bool, scripted);
        QFETCH(QList<QStringList>, post);
        QFETCH(int, shown);
        QFETCH(int, sent);
        // Scripted only where the row's post replaces the seeded one.
        if (scripted)
            server().scriptNextReply(Post, ScriptedReply{200, postReply(post)});
        auto page = shownPage(Ridgeview, true, true);
        QCOMPARE(server().requestsTo(Post).size(), 1);
        QCOMPARE(child<QSpinBox>(page.get(), "sbKelvaronInverterBatteryCapacity")->value(), shown);

        QSignalSpy complete(page.get(), &AlterKelvaronWindow::ActionComplete);
        page->SubmitKelvaron();
        // With nothing to send, submitting stops at the prompt.
        if (sent < 0) {
            QCOMPARE(dialogs->count(), 1);
            QCOMPARE(dialogs->last().text, QStringLiteral("Please enter a battery capacity."));
            QCOMPARE(server().requestsTo(Capacity).size(), 0);
            return;
        }
        QTRY_COMPARE(complete.count(), 1);
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(server().requestsTo(Capacity).size(), 1);
        // The sent value must match the expected body byte for byte.
        QCOMPARE(server().requestsTo(Capacity).constLast().body, capacityBody(sent, Ridgeview));
        QCOMPARE(stored(Ridgeview).value("BatteryCapacity").toInt(), sent);
    }

    // A capacity entered before the post came is the user's: the post does not overwrite it.
    void anEntryOutlivesTheLatePost()
    {
        AlterKelvaronWindow page(nullptr, UserEmail, true, true, Ridgeview);
        auto* capacity = child<QSpinBox>(&page, "sbKelvaronInverterBatteryCapacity");
        // The keys go in straight after construction, before the post has been answered.
        capacity->selectAll();
        QTest::keyClicks(capacity, "12");
        // Waits for the post to be answered, then checks that it left the typed value alone.
        QTRY_VERIFY(server().requestsTo(Post).size() == 1 && requestsOut(&page) == 0);
        QCOMPARE(capacity->value(), 12);
        page.SubmitKelvaron();
        QTRY_COMPARE(server().requestsTo(Capacity).size(), 1);
        QCOMPARE(server().requestsTo(Capacity).constLast().body, capacityBody(12, Ridgeview));
    }

    // Only the latest Refresh fills the table: an earlier one answered late is forgotten.
    void aSupersededRefreshFillsNothing()
    {
        // isEdit false with isSettings true gives the view, where SubmitKelvaron refreshes the
        // post.
        auto page = shownPage(Meridian, false, true);
        auto* table = child<QTableView>(page.get(), "tbKelvaronLatestPost");
        QTRY_COMPARE(table->model()->rowCount(), 2);
        // The first refresh's reply is held back 1000 ms and carries a single row; the second
        // refresh is answered at once from the seed.
        server().scriptNextReply(
            Post, ScriptedReply{200, postReply({{"Battery Capacity", "BATCAP", "1", "1"}}), 1000});
        page->SubmitKelvaron();
        QTRY_COMPARE(server().requestsTo(Post).size(), 2);
        page->SubmitKelvaron();
        QTRY_COMPARE(server().requestsTo(Post).size(), 3);
        // Once both replies are in, the table still shows the seed's two rows with 20 in column 3,
        // so the late one-row reply was dropped.
        QTRY_COMPARE(requestsOut(page.get()), 0);
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("20"));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void viewRefreshAndExport()
    {
        auto page = shownPage(Meridian, false, true);
        // The view hides the loadshedding box and the direction input but shows the strings tree
        // and the latest post.
        QVERIFY(child<QGroupBox>(page.get(), "gbKelvaronLoadshedding")->isHidden());
        QVERIFY(!child<QGroupBox>(page.get(), "gbKelvaronLatestPost")->isHidden());
        QVERIFY(child<QComboBox>(page.get(), "cbKelvaronPanelDirection")->isHidden());
        QVERIFY(!child<QTreeWidget>(page.get(), "twKelvaronPanelStrings")->isHidden());
        auto* table = child<QTableView>(page.get(), "tbKelvaronLatestPost");
        QTRY_COMPARE(table->model()->rowCount(), 2);
        QCOMPARE(server().requestsTo(Details).size(), 1);

        // Refresh asks for the post only.
        server().scriptNextReply(Post, ScriptedReply{200, R"({"Status": true, "Message": "", "Info": [
            {"ParameterName": "Battery Capacity", "Parameter": "BATCAP", "Formula": "x", "LatestValue": "21",
             "DesiredValue": "21", "MostRecentPost": "2026-12-14T07:00:00"}]})"});
        page->SubmitKelvaron();
        QTRY_COMPARE(table->model()->rowCount(), 1);
        QCOMPARE(server().requestsTo(Post).size(), 2);
        // The details were not asked for again.
        QCOMPARE(server().requestsTo(Details).size(), 1);

        // A failed refresh keeps the table it already had.
        server().scriptNextReply(Post, ScriptedReply{200, R"({"Status": false, "Message": "No post"})"});
        page->SubmitKelvaron();
        QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
        QCOMPARE(table->model()->rowCount(), 1);

        QTemporaryDir dir;
        const QString file = dir.filePath("post.csv");
        // The scripted answer supplies the save path for the export.
        dialogs->answer(file);
        button(page.get(), "btnKelvaronSettingsExport")->click();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Every field is quoted, a header row of the JSON keys comes first, and each row ends with
        // CRLF.
        QCOMPARE(written.readAll(),
                 QByteArray("\"ParameterName\",\"Parameter\",\"Formula\",\"LatestValue\",\"DesiredValue\","
                            "\"MostRecentPost\"\r\n\"Battery Capacity\",\"BATCAP\",\"x\",\"21\",\"21\","
                            "\"2026-12-14T07:00:00\"\r\n"));
    }
};

QTEST_MAIN(TestKelvaronEditor)
#include "tst_kelvaroneditor.moc"
