/*
 * Tests the editors behind the notification edit form through its generated widgets. Each test
 * gets a fresh form from init, already fed with sites, devices, parameters and users. It then
 * clicks the add, move and remove buttons, or loads a record with fillTrees, and checks the
 * trigger and severity trees and what ScriptedDialogs recorded. readBack turns the trees back into
 * a stNOTIF_OBJECT by numbering levels and then reading both trees, so records are checked going
 * in and coming out.
 */
#include "ScriptedDialogs.h"
#include "WidgetHelpers.h"

#include "Frontend/notifications/NotificationEditors.h"
#include "common/TableHelpers.h"
#include "ui_EditNotificationWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Callers pass the column names as the first row, followed by the data rows, in the order they
// appear.
TableData table(const QList<QStringList>& rows)
{
    TableData data = makeTable();
    for (const QStringList& row : rows)
        data->append(row);
    return data;
}

// QTreeWidgetItemIterator walks depth first, so each severity's user rows follow it directly, as
// in {"Warning", "Ann Lee", "Critical", ...}.
QStringList treeTexts(QTreeWidget* tree, int column)
{
    QStringList texts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts.append((*it)->text(column));
    return texts;
}

} // namespace

// The fields are rebuilt for every test by init and torn down by cleanup, so no tree, selection or
// dialog count carries over between tests.
class TestNotificationEditors : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<QWidget> form;
    std::unique_ptr<Ui::EditNotificationWindow> ui;
    std::unique_ptr<QStandardItemModel> sites;
    // This is a plain pointer: init passes the form to the constructor, and this class never
    // deletes it.
    NotificationEditors* editors = nullptr;

    // Picks the first site, the second device (Tank) and the first parameter (Level, id 1003), so
    // a click on add yields "Tank | Level". The parameter box is enabled by hand before it is set.
    // The lower bound goes to sbNotificationTriggerABove and comes back as TriggerAbove.
    void chooseTriggerInputs(double lower, double upper)
    {
        ui->cbNotificationDeviceSite->setCurrentIndex(0);
        ui->cbNotificationDevice->setCurrentIndex(1);
        ui->cbNotificationParameter->setEnabled(true);
        ui->cbNotificationParameter->setCurrentIndex(0);
        ui->sbNotificationTriggerABove->setValue(lower);
        ui->sbNotificationTriggerBelow->setValue(upper);
    }

    // Selects whole rows of the users table by position: 0 is u1 Ann Lee, 1 is u2 Bo Ng and 2 is
    // u3 Ann Lee. An empty list leaves nothing selected.
    void selectUsers(const QList<int>& rows)
    {
        ui->tbNotificationUsers->clearSelection();
        for (int row : rows)
            ui->tbNotificationUsers->selectionModel()->select(ui->tbNotificationUsers->model()->index(row, 0),
                                                              QItemSelectionModel::Select |
                                                                  QItemSelectionModel::Rows);
    }

    // A count of 0 makes the severity final: once one final severity exists, adding another with
    // count 0 is refused.
    void addSeverity(const QString& name, int count, const QList<int>& users)
    {
        ui->edtNotificationSeverityName->setText(name);
        ui->sbNotificationSeverityCount->setValue(count);
        selectUsers(users);
        QTest::mouseClick(ui->btnNotificationAddSeverity, Qt::LeftButton);
    }

    // setCurrentItem does not emit itemClicked, so the signal is sent by hand. This makes the
    // button states follow as they would after a real click.
    void click(QTreeWidgetItem* item)
    {
        QTreeWidget* tree = item->treeWidget();
        tree->setCurrentItem(item);
        emit tree->itemClicked(item, 0);
    }

    // numberLevels has to run first: the Level values in the record come from tree order, not from
    // what was loaded or added.
    stNOTIF_OBJECT readBack()
    {
        stNOTIF_OBJECT record;
        NotificationEditors::numberLevels(ui->twNotificationSeverities);
        NotificationEditors::readTrees(ui->twNotificationTriggers, ui->twNotificationSeverities, record);
        return record;
    }

private slots:
    void init()
    {
        dialogs = std::make_unique<ScriptedDialogs>();
        form = std::make_unique<QWidget>();
        ui = std::make_unique<Ui::EditNotificationWindow>();
        ui->setupUi(form.get());
        editors = new NotificationEditors(form.get(), QString(), form.get());
        // The unique_ptr takes the model built from the table; the editors only receive a pointer
        // to it.
        sites.reset(
            tableToModel(table({{"OrganisationID", "Name"}, {"4", "Ridgeview"}, {"7", "Hillcrest"}})));
        editors->setSiteModel(sites.get());
        editors->DevicesReady(true, table({{"DeviceID", "Name"}, {"d1", "Inlet"}, {"d2", "Tank"}}));
        editors->ParametersReady(true, table({{"ParameterID", "Name"}, {"1003", "Level"}, {"1005", "Flow"}}));
        // u1 and u3 share the name Ann Lee, so the tests can tell a match by id from a match by
        // name.
        editors->UsersReady(true, table({{"UserID", "FirstName", "LastName"},
                                         {"u1", "Ann", "Lee"},
                                         {"u2", "Bo", "Ng"},
                                         {"u3", "Ann", "Lee"}}));
    }

    // The form is reset first and takes its child widgets with it. ui only points into those
    // widgets, so it is deleted after them.
    void cleanup()
    {
        form.reset();
        ui.reset();
        sites.reset();
        dialogs.reset();
    }

    // Every refusal is an information box with its exact text and leaves both trees as they were.
    void refusals_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("text");
        QTest::newRow("lower above upper") << "bounds"
                                           << "Please select valid trigger conditions";
        QTest::newRow("no parameter") << "noParameter"
                                      << "Please select a device site, device and a parameter.";
        QTest::newRow("typed device") << "typedDevice"
                                      << "Please select a device site, device and a parameter.";
        QTest::newRow("no device site") << "noSite"
                                        << "Please select a device site, device and a parameter.";
        QTest::newRow("empty name") << "emptyName"
                                    << "Please provide a name for the severity.";
        QTest::newRow("no users") << "noUsers"
                                  << "Please select users to be in the severity.";
        QTest::newRow("second final") << "secondFinal"
                                      << "There is allready a final severity.";
        QTest::newRow("name of a user row") << "userName"
                                            << "There is allready a severity named Bo Ng";
        QTest::newRow("name of a severity") << "severityName"
                                            << "There is allready a severity named Warning";
    }

    // Each row starts from a valid state: Warning is a final severity (count 0) holding Bo Ng, and
    // the trigger inputs are valid. Each scenario then breaks just one input. Any refusal has to
    // raise exactly one information dialog and leave both trees as they were.
    void refusals()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, text);
        addSeverity("Warning", 0, {1});
        QCOMPARE(dialogs->count(), 0);
        const QStringList severities = treeTexts(ui->twNotificationSeverities, 0);
        chooseTriggerInputs(1, 2);
        if (scenario == u"bounds") {
            // 10.01 is above 10, so the lower bound exceeds the upper and the add is refused.
            // Equal bounds are accepted, as typedZones shows.
            chooseTriggerInputs(10.01, 10);
            QTest::mouseClick(ui->btnNotificationAddTrigger, Qt::LeftButton);
        } else if (scenario == u"noParameter") {
            ui->cbNotificationParameter->setCurrentIndex(-1);
            QTest::mouseClick(ui->btnNotificationAddTrigger, Qt::LeftButton);
        } else if (scenario == u"typedDevice") {
            // Text typed into the device box that matches no device counts the same as having no
            // device.
            ui->cbNotificationDevice->setEditText("Nowhere");
            QTest::mouseClick(ui->btnNotificationAddTrigger, Qt::LeftButton);
        } else if (scenario == u"noSite") {
            ui->cbNotificationDeviceSite->setCurrentIndex(-1);
            QTest::mouseClick(ui->btnNotificationAddTrigger, Qt::LeftButton);
        } else if (scenario == u"emptyName") {
            addSeverity("", 3, {0});
        } else if (scenario == u"noUsers") {
            addSeverity("Alarm", 3, {});
        } else if (scenario == u"secondFinal") {
            addSeverity("Alarm", 0, {0});
        } else if (scenario == u"userName") {
            // The name is trimmed to "Bo Ng" and compared with every row, user rows included. That
            // is why it clashes with Warning's user.
            addSeverity("  Bo Ng ", 3, {0});
        } else if (scenario == u"severityName") {
            addSeverity("Warning", 3, {0});
        }
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, text);
        QCOMPARE(ui->twNotificationTriggers->topLevelItemCount(), 0);
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 0), severities);
    }

    // Typed bounds show two decimals and go out as the values typed; equal bounds are accepted.
    void typedZones_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("shown");
        QTest::newRow("5 and 10") << 5.0 << 10.0 << "5.00 <= x <= 10.00";
        QTest::newRow("0.1") << 0.1 << 0.1 << "0.10 <= x <= 0.10";
        QTest::newRow("negative") << -12.5 << 999999.99 << "-12.50 <= x <= 999999.99";
    }

    // The zone is shown as "lower <= x <= upper" with two decimals. For example, 0.1 and 0.1 show
    // as "0.10 <= x <= 0.10", yet readBack returns the typed doubles unrounded.
    void typedZones()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, shown);
        chooseTriggerInputs(lower, upper);
        QTest::mouseClick(ui->btnNotificationAddTrigger, Qt::LeftButton);
        QCOMPARE(dialogs->count(), 0);
        QTreeWidgetItem* row = ui->twNotificationTriggers->topLevelItem(0);
        QVERIFY(row);
        QCOMPARE(row->text(0), QStringLiteral("Tank | Level"));
        QCOMPARE(row->text(1), shown);
        const stNOTIF_OBJECT record = readBack();
        QCOMPARE(record.TriggerZones.size(), 1);
        QCOMPARE(record.TriggerZones[0].ParameterID, 1003);
        QCOMPARE(record.TriggerZones[0].TriggerAbove, lower);
        QCOMPARE(record.TriggerZones[0].TriggerBelow, upper);
        // A zone added in the editor has id 0 until something else assigns it one.
        QCOMPARE(record.TriggerZones[0].TriggerZoneID, 0);
        // Ready for the next zone: the device site stays, device, parameter and bounds are reset.
        QCOMPARE(ui->cbNotificationDeviceSite->currentIndex(), 0);
        QCOMPARE(ui->cbNotificationDevice->currentIndex(), -1);
        QCOMPARE(ui->cbNotificationParameter->currentIndex(), -1);
        // Only the lower bound's box is checked after the reset.
        QCOMPARE(ui->sbNotificationTriggerABove->value(), 0.0);
    }

    // A band's zones and severities read back unchanged: exact bounds, ids kept, levels 1..n.
    void recordRoundTrip()
    {
        // fillTrees shows bounds with six significant digits, so 999999.99 appears as "1e+06" and
        // 123456.78 as "123457". readBack still returns both exactly, which shows the record is
        // not rebuilt from the shown text. The loaded levels 7 and 9 come back as 1 and 2.
        stNOTIF_OBJECT band;
        band.TriggerZones = {{504, 1003, "Level", "Tank", 123456.78, 999999.99},
                             {505, 1005, "Flow", "Inlet", 1000000, 12.5}};
        band.Severities = {{903, 7, "Warning", 904, 3, {{"u1", "Ann", "Lee"}, {"u3", "Ann", "Lee"}}},
                           {904, 9, "Critical", 0, 0, {{"u2", "Bo", "Ng"}}}};
        NotificationEditors::fillTrees(band, ui->twNotificationTriggers, ui->twNotificationSeverities);
        QCOMPARE(treeTexts(ui->twNotificationTriggers, 1),
                 QStringList({"1e+06 <= x <= 123457", "12.5 <= x <= 1e+06"}));
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 0),
                 QStringList({"Warning", "Ann Lee", "Ann Lee", "Critical", "Bo Ng"}));
        const stNOTIF_OBJECT record = readBack();
        QCOMPARE(record.TriggerZones.size(), 2);
        QCOMPARE(record.TriggerZones[0].TriggerZoneID, 504);
        QCOMPARE(record.TriggerZones[0].TriggerAbove, 999999.99);
        QCOMPARE(record.TriggerZones[0].TriggerBelow, 123456.78);
        QCOMPARE(record.TriggerZones[1].TriggerAbove, 12.5);
        QCOMPARE(record.TriggerZones[1].TriggerBelow, 1000000.0);
        QCOMPARE(record.Severities.size(), 2);
        QCOMPARE(record.Severities[0].SeverityID, 903);
        QCOMPARE(record.Severities[0].Level, 1);
        QCOMPARE(record.Severities[0].CountBeforeNextSeverity, 3);
        QCOMPARE(record.Severities[0].UsersInSeverity.size(), 2);
        QCOMPARE(record.Severities[0].UsersInSeverity[1].UserID, QStringLiteral("u3"));
        QCOMPARE(record.Severities[1].Level, 2);
        QCOMPARE(record.Severities[1].NextSeverityID, 0);
    }

    // Two users of one name are both kept; levels follow Up and Down; Remove takes the clicked row.
    void severityEditing()
    {
        // Warning takes u1 and u3, who share a name, and both are kept. "  Alarm  " is stored
        // trimmed. Final, with count 0, is the only final severity.
        addSeverity("Warning", 2, {0, 2});
        addSeverity("  Alarm  ", 5, {1});
        addSeverity("Final", 0, {0});
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 0),
                 QStringList({"Warning", "Ann Lee", "Ann Lee", "Alarm", "Bo Ng", "Final", "Ann Lee"}));
        // Column 4 holds the user id on user rows and is blank on severity rows.
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 4),
                 QStringList({"", "u1", "u3", "", "u2", "", "u1"}));

        // Final starts at place 2. Two Up clicks bring it to the top, and the third leaves it
        // there. The moved item stays current throughout.
        QTreeWidgetItem* final = ui->twNotificationSeverities->topLevelItem(2);
        click(final);
        QVERIFY(ui->btnNotificationUp->isEnabled());
        QTest::mouseClick(ui->btnNotificationUp, Qt::LeftButton);
        QTest::mouseClick(ui->btnNotificationUp, Qt::LeftButton);
        QTest::mouseClick(ui->btnNotificationUp, Qt::LeftButton);
        QCOMPARE(ui->twNotificationSeverities->currentItem(), final);
        stNOTIF_OBJECT record = readBack();
        QCOMPARE(record.Severities[0].Name, QStringLiteral("Final"));
        QCOMPARE(record.Severities[0].Level, 1);
        QCOMPARE(record.Severities[2].Name, QStringLiteral("Alarm"));
        QCOMPARE(record.Severities[2].Level, 3);
        // Down swaps Final with Warning, giving the order Warning, Final, Alarm.
        QTest::mouseClick(ui->btnNotificationDown, Qt::LeftButton);
        record = readBack();
        QCOMPARE(record.Severities[0].Name, QStringLiteral("Warning"));
        QCOMPARE(record.Severities[1].Name, QStringLiteral("Final"));
        QCOMPARE(record.Severities[1].Level, 2);

        // A user row: only Remove is on, and it removes exactly that row (the second Ann Lee).
        QTreeWidgetItem* secondAnn = ui->twNotificationSeverities->topLevelItem(0)->child(1);
        // Moving the current item afterwards without a click does not change the target: Remove
        // still takes the clicked u3 row and not u1.
        click(secondAnn);
        ui->twNotificationSeverities->setCurrentItem(ui->twNotificationSeverities->topLevelItem(0)->child(0));
        QVERIFY(ui->btnNotificationRemoveSeverity->isEnabled());
        QVERIFY(!ui->btnNotificationUp->isEnabled());
        QVERIFY(!ui->btnNotificationModifySeverity->isEnabled());
        QTest::mouseClick(ui->btnNotificationRemoveSeverity, Qt::LeftButton);
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 4), QStringList({"", "u1", "", "u1", "", "u2"}));
        QVERIFY(!ui->btnNotificationRemoveSeverity->isEnabled());

        // Removing a severity row takes its users with it.
        click(ui->twNotificationSeverities->topLevelItem(1));
        QTest::mouseClick(ui->btnNotificationRemoveSeverity, Qt::LeftButton);
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 0),
                 QStringList({"Warning", "Ann Lee", "Alarm", "Bo Ng"}));
    }

    // Modify loads the severity with its users selected by id; the update may take count 0 and the
    // name of another severity, keeps the row's place and id; the next Add appends again.
    void modifySeverity()
    {
        // Warning's only user is u3, which is table row 2. Row 0 (u1) has the same name but stays
        // unselected, so the selection is made by id.
        stNOTIF_OBJECT band;
        band.Severities = {{903, 1, "Warning", 904, 3, {{"u3", "Ann", "Lee"}}},
                           {904, 2, "Critical", 0, 0, {{"u2", "Bo", "Ng"}}}};
        NotificationEditors::fillTrees(band, ui->twNotificationTriggers, ui->twNotificationSeverities);
        click(ui->twNotificationSeverities->topLevelItem(0));
        QTest::mouseClick(ui->btnNotificationModifySeverity, Qt::LeftButton);
        QCOMPARE(ui->btnNotificationAddSeverity->text(), QStringLiteral("Update Severity"));
        // The tree is disabled while a severity is being edited, so another row cannot be picked
        // mid-update.
        QVERIFY(!ui->twNotificationSeverities->isEnabled());
        QCOMPARE(ui->edtNotificationSeverityName->text(), QStringLiteral("Warning"));
        QCOMPARE(ui->sbNotificationSeverityCount->value(), 3);
        const QModelIndexList selected = ui->tbNotificationUsers->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0].row(), 2);

        // Taking Critical's name and count 0, while Critical is already final, is accepted here
        // even though an add would refuse both.
        ui->edtNotificationSeverityName->setText("Critical");
        ui->sbNotificationSeverityCount->setValue(0);
        selectUsers({0, 1});
        QTest::mouseClick(ui->btnNotificationAddSeverity, Qt::LeftButton);
        QCOMPARE(dialogs->count(), 0);
        QCOMPARE(ui->btnNotificationAddSeverity->text(), QStringLiteral("   Add Severity  "));
        QVERIFY(ui->twNotificationSeverities->isEnabled());
        // The updated severity keeps place 0 and id 903, and its users are replaced by the new
        // selection.
        QCOMPARE(treeTexts(ui->twNotificationSeverities, 0),
                 QStringList({"Critical", "Ann Lee", "Bo Ng", "Critical", "Bo Ng"}));
        // Once the update is done, the button adds again: Later is appended with id 0 and, after
        // numbering, level 3.
        addSeverity("Later", 4, {2});
        const stNOTIF_OBJECT record = readBack();
        QCOMPARE(record.Severities.size(), 3);
        QCOMPARE(record.Severities[0].SeverityID, 903);
        QCOMPARE(record.Severities[0].CountBeforeNextSeverity, 0);
        QCOMPARE(record.Severities[2].Name, QStringLiteral("Later"));
        QCOMPARE(record.Severities[2].SeverityID, 0);
        QCOMPARE(record.Severities[2].Level, 3);
    }

    // GetItemType is case sensitive: "User" gives a user item, while "user" and any other text
    // give a severity.
    void itemTypes()
    {
        QCOMPARE(GetItemText(NOTIF_ITEM_SEVERITY), QStringLiteral("Severity"));
        QCOMPARE(GetItemText(NOTIF_ITEM_USER), QStringLiteral("User"));
        QCOMPARE(GetItemType("User"), NOTIF_ITEM_USER);
        QCOMPARE(GetItemType("user"), NOTIF_ITEM_SEVERITY);
        QCOMPARE(GetItemType("Severity"), NOTIF_ITEM_SEVERITY);
    }
};

QTEST_MAIN(TestNotificationEditors)
#include "tst_notificationeditors.moc"
