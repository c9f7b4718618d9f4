#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/sites/DeleteOrganisationsWindow.h"
#include "Frontend/sites/EditOrganisationWindow.h"
#include "Frontend/sites/EntityTree.h"
#include "Frontend/sites/NewParentWindow.h"
#include "Frontend/sites/NewSiteWindow.h"
#include "Frontend/sites/OrganisationsWindow.h"
#include "api/objects/sites/AlterOrganisationObject.h"
#include "api/objects/sites/DeviceDataExportObject.h"
#include "api/objects/sites/GetOrganisationDetailObject.h"
#include "api/workers/sites/AlterOrganisationWorker.h"
#include "api/workers/sites/DeviceDataExportWorker.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"
#include "standin/handlers/SeedRecords.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

// Sent as the acting user by both the page and the request objects; the expected toasts quote it
// as the address that reports are e-mailed to.
const QString UserEmail = QStringLiteral("admin@dorvik.example");

// The shown row whose column holds text; -1 when none does.
int rowOf(QTableView* table, int column, const QString& text)
{
    const QAbstractItemModel* model = table->model();
    // Scans from row 0, so the first match wins when names repeat; the display data is compared as
    // text, exactly and with case.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toString() == text)
            return row;
    }
    return -1;
}

void selectRow(QTableView* table, int row)
{
    // ClearAndSelect together with Rows drops any earlier selection and marks the whole row, so
    // buttons that need a single row see exactly one; this goes through the selection model, not a
    // mouse click.
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString lastToast()
{
    // Returns an empty QString while no toast is held, so QTRY_COMPARE can poll before the first
    // toast appears without indexing an empty list.
    const QStringList texts = toastTexts();
    return texts.isEmpty() ? QString() : texts.last();
}

// A valid site as the client sends it; each refusal row spoils one value.
stORG_OBJECT validSite()
{
    // ParentID 3 is a parent in the seed, which is why the unspoiled "create" row passes, while
    // the row that sets ParentID 4 is refused.
    stORG_OBJECT site;
    site.ParentID = 3;
    site.Name = QStringLiteral("Vaal Intake");
    site.ClientNumber = QStringLiteral("QLNVR-30001");
    site.VATNumber = QStringLiteral("4120011111");
    site.Email = QStringLiteral("intake@dorvik.example");
    site.ContactNumber = QStringLiteral("0165551234");
    site.Country = QStringLiteral("South Africa");
    site.Province = QStringLiteral("Gauteng");
    site.City = QStringLiteral("Vereeniging");
    site.PostalCode = QStringLiteral("1939");
    site.StreetName = QStringLiteral("River Road");
    site.StreetNumber = QStringLiteral("3");
    site.StartDate = QDate(2025, 3, 1).toString(Qt::TextDate);
    site.EndDate = QDate(2026, 2, 28).toString(Qt::TextDate);
    site.Timezone = QStringLiteral("2");
    return site;
}

using Spoil = std::function<void(stORG_OBJECT&)>;

} // namespace

// Registering the std::function type lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(Spoil)

class TestSitesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createEditAndViewThroughTheEntitiesPage();
    void newPagesAreReplacedAndChosenBySubButtons();
    void editAndViewNeedASingleRow();
    void standInRefusals_data();
    void standInRefusals();
    void standInEditsAndDetails();
    void deviceDataExport();

private:
    // Both members are rebuilt in init, so each test function starts from the unchanged seed, and
    // new records get ids 12 and 13 in every test.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;
    StandInServer& server() { return standIn->server(); }
    // The Entities page after its first refresh, with the seed's sites and parents loaded.
    std::unique_ptr<OrganisationsWindow> entitiesPage();
};

void TestSitesEndToEnd::init()
{
    // The fixture is rebuilt for every test function, so records created in one test never shift
    // ids in the next.
    standIn = std::make_unique<StandInFixture>();
    dialogs = std::make_unique<ScriptedDialogs>();
    holdToasts();
}

void TestSitesEndToEnd::cleanup()
{
    // Teardown runs in the reverse order of init; the final check fails the test if a page or
    // worker left a busy cursor set.
    releaseToasts();
    dialogs.reset();
    standIn.reset();
    QVERIFY(!QGuiApplication::overrideCursor());
}

std::unique_ptr<OrganisationsWindow> TestSitesEndToEnd::entitiesPage()
{
    // The page starts out empty: refresh fills the table and the parent filter asynchronously. The
    // wait polls until 8 rows and 3 filter entries are there. On timeout it only warns, so the
    // calling test goes on and fails at its own checks.
    auto window = std::make_unique<OrganisationsWindow>(nullptr, UserEmail, standIn->token());
    window->refresh();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* filter = child<QComboBox>(window.get(), "cbDisplayFormFilterOrg");
    if (!QTest::qWaitFor([&] { return table->model()->rowCount() == 8 && filter->count() == 3; }))
        qWarning("the Entities page did not load");
    return window;
}

void TestSitesEndToEnd::createEditAndViewThroughTheEntitiesPage()
{
    auto window = entitiesPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    QPushButton* action = button(window.get(), "btnDisplayFormAction");
    QCOMPARE(child<QLabel>(window.get(), "lblFilter")->text(), QStringLiteral("Filter by Parent:"));
    QVERIFY(button(window.get(), "btnDisplayFormSwap")->isHidden());
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Site"));

    // New: the two creation pages, the site page chosen with Sites.
    button(window.get(), "btnDisplayFormNew")->click();
    // New adds the two creation pages beside the list, making three in all. The list stays current
    // and Action stays disabled until a sub-button picks one of the creation pages.
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(!action->isEnabled());
    QCOMPARE(action->text(), QStringLiteral("Create"));
    button(window.get(), "btnDisplayFormSites")->click();
    auto* newSite = qobject_cast<NewSiteWindow*>(stack->currentWidget());
    QVERIFY(newSite);
    QVERIFY(action->isEnabled());
    // The parent combo fills asynchronously with the seed's three parents, so the test waits for
    // it before going on.
    QTRY_COMPARE(child<QComboBox>(newSite, "cbSiteParent")->count(), 3);

    const QList<std::pair<const char*, QString>> values = {
        {"edtSiteName", "North Depot"},          {"edtSiteContactNumber", "0211234567"},
        {"edtSiteEmail", "depot@north.example"}, {"edtSiteCity", "Cape Town"},
        {"edtSiteStreetName", "Long Street"},    {"edtSiteStreetNumber", "14"},
        {"edtSitePostalCode", "8001"},           {"edtSiteClientNumber", "QLNVR-01234"},
        {"edtSiteVatNumber", "4123456789"},
    };
    for (const auto& [name, text] : values)
        child<QLineEdit>(newSite, name)->setText(text);
    child<QComboBox>(newSite, "cbSiteTimeZone")->setCurrentText("1");
    child<QDateEdit>(newSite, "dtSiteStartDate")->setDate(QDate(2025, 3, 1));
    // The auto-parent box is checked by default, so a single Create stores a new parent and then
    // the site under it, giving two toasts in that order.
    QVERIFY(child<QCheckBox>(newSite, "chbSiteCreateAutoParent")->isChecked());
    action->click();

    // The parent, then the site under it; the page closes and the list comes again.
    QTRY_COMPARE(toastTexts(), (QStringList{"Parent successfully created.", "Site successfully created."}));
    QTRY_VERIFY(rowOf(table, 1, "North Depot") >= 0);
    QCOMPARE(stack->count(), 1);
    QVERIFY(action->isHidden());
    const int siteRow = rowOf(table, 1, "North Depot");
    // The new parent's name is the site name with " Parent" appended, so "North Depot" becomes
    // "North Depot Parent".
    QCOMPARE(table->model()->index(siteRow, 2).data().toString(), QStringLiteral("North Depot Parent"));
    QCOMPARE(table->model()->index(siteRow, 4).data().toString(), QStringLiteral("QLNVR-01234"));
    const QString siteID = table->model()->index(siteRow, 0).data().toString();
    const QJsonObject parentRecord = SeedRecords::organisation(server().data(), 12);
    QCOMPARE(parentRecord.value("Name").toString(), QStringLiteral("North Depot Parent"));
    QCOMPARE(parentRecord.value("IsTopLevelParent").toBool(), true);
    // The seed has 11 records, so the parent is stored as record 12 and the site as 13, with
    // ParentID pointing at 12.
    QCOMPARE(siteID, QStringLiteral("13"));
    QCOMPARE(SeedRecords::organisation(server().data(), 13).value("ParentID").toInt(), 12);
    QCOMPARE(SeedRecords::organisation(server().data(), 13).value("Timezone").toString(),
             QStringLiteral("1"));
    // Only the start date was typed on the page; this check pins the end date that the stored
    // record carries, in ISO form with a time.
    QCOMPARE(SeedRecords::organisation(server().data(), 13).value("EndDate").toString(),
             QStringLiteral("2026-02-28T00:00:00"));

    // The parent list comes with a refresh; its filter shows the new site alone.
    window->refresh();
    auto* filter = child<QComboBox>(window.get(), "cbDisplayFormFilterOrg");
    QTRY_COMPARE(filter->count(), 4);
    QVERIFY(filter->findText("North Depot Parent") >= 0);
    // Emitting textActivated directly stands for a user pick without opening the popup; the table
    // then keeps only the one site under that parent.
    emit filter->textActivated(QStringLiteral("North Depot Parent"));
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("North Depot"));

    // Edit the site: its family in the tree, a new city, a reason.
    selectRow(table, 0);
    QVERIFY(button(window.get(), "btnDisplayFormEdit")->isEnabled());
    button(window.get(), "btnDisplayFormEdit")->click();
    auto* editPage = qobject_cast<EditOrganisationWindow*>(stack->currentWidget());
    QVERIFY(editPage);
    QCOMPARE(action->text(), QStringLiteral("Update"));
    QTRY_COMPARE(child<QLineEdit>(editPage, "edtSiteName")->text(), QStringLiteral("North Depot"));
    // The entity tree fills asynchronously; once the site's item exists, it is checked for being
    // selected, below its parent at the top level.
    QTRY_VERIFY(treeItem(editPage, siteID));
    QCOMPARE(child<QTreeWidget>(editPage, "twSiteEntityMapping")->topLevelItem(0)->text(EntityTree::Name),
             QStringLiteral("North Depot Parent"));
    QVERIFY(treeItem(editPage, siteID)->isSelected());
    QCOMPARE(child<QComboBox>(editPage, "cbSiteParent")->currentText(), QStringLiteral("North Depot Parent"));
    QCOMPARE(child<QComboBox>(editPage, "cbSiteTimeZone")->currentText(), QStringLiteral("1"));
    child<QLineEdit>(editPage, "edtSiteCity")->setText("Stellenbosch");
    // Scripts the reply to the reason prompt that the update asks for; the reply travels as Reason
    // in the EditOrganisation request body, as the check below confirms.
    dialogs->answer(QStringLiteral("Moved"));
    action->click();

    QTRY_COMPARE(lastToast(), QStringLiteral("Site updated successfully."));
    QTRY_COMPARE(stack->count(), 1);
    // The prompt joins the question and "Reason:" with \r\n, and the comparison is exact.
    QCOMPARE(dialogs->last().text,
             QStringLiteral("Are you sure you want to update North Depot organisation?\r\nReason:"));
    const QJsonObject edited = SeedRecords::organisation(server().data(), 13);
    QCOMPARE(edited.value("City").toString(), QStringLiteral("Stellenbosch"));
    QCOMPARE(edited.value("ParentID").toInt(), 12);
    QCOMPARE(edited.value("Timezone").toString(), QStringLiteral("1"));
    QCOMPARE(server().requestsTo("/EditOrganisation").first().json().value("Reason").toString(),
             QStringLiteral("Moved"));

    // View it: read-only, the edited values, a report request of the shown site.
    QTRY_VERIFY(rowOf(table, 1, "North Depot") >= 0);
    selectRow(table, rowOf(table, 1, "North Depot"));
    button(window.get(), "btnDisplayFormViewDetails")->click();
    // View opens a DeleteOrganisationsWindow with disabled fields; Action is hidden and only
    // Cancel is offered.
    auto* viewPage = qobject_cast<DeleteOrganisationsWindow*>(stack->currentWidget());
    QVERIFY(viewPage);
    QVERIFY(action->isHidden());
    QVERIFY(!button(window.get(), "btnDisplayFormCancelAction")->isHidden());
    QTRY_COMPARE(child<QLineEdit>(viewPage, "edtSiteCity")->text(), QStringLiteral("Stellenbosch"));
    QVERIFY(!child<QLineEdit>(viewPage, "edtSiteCity")->isEnabled());
    QTRY_VERIFY(treeItem(viewPage, siteID));
    // The report is requested for the site on show, and the resulting toast names that site and
    // the user's address.
    button(viewPage, "btnSiteNotificationReport")->click();
    QTRY_COMPARE(lastToast(),
                 QStringLiteral("The notification setup report of North Depot will be e-mailed to "
                                "admin@dorvik.example."));

    button(window.get(), "btnDisplayFormCancelAction")->click();
    QTRY_COMPARE(stack->count(), 1);
    // Across the whole flow not one critical dialog may have been raised.
    QCOMPARE(dialogs->count(Kind::Critical), 0);
}

void TestSitesEndToEnd::newPagesAreReplacedAndChosenBySubButtons()
{
    auto window = entitiesPage();
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");
    QPushButton* action = button(window.get(), "btnDisplayFormAction");

    button(window.get(), "btnDisplayFormNew")->click();
    button(window.get(), "btnDisplayFormSites")->click();
    auto* first = qobject_cast<NewSiteWindow*>(stack->currentWidget());
    QVERIFY(first);
    child<QLineEdit>(first, "edtSiteName")->setText("Typed before");

    // New again: fresh pages, nothing typed kept.
    button(window.get(), "btnDisplayFormNew")->click();
    QCOMPARE(stack->count(), 3);
    QVERIFY(!action->isEnabled());
    button(window.get(), "btnDisplayFormSites")->click();
    auto* second = qobject_cast<NewSiteWindow*>(stack->currentWidget());
    QVERIFY(second && second != first);
    QCOMPARE(child<QLineEdit>(second, "edtSiteName")->text(), QString());

    // Sites, then Parent: the Action button submits the parent page.
    button(window.get(), "btnDisplayFormParent")->click();
    auto* parentPage = qobject_cast<NewParentWindow*>(stack->currentWidget());
    QVERIFY(parentPage);
    QTRY_COMPARE(child<QComboBox>(parentPage, "cbSiteParent")->count(), 3);
    const QList<std::pair<const char*, QString>> values = {
        {"edtSiteName", "Coastal Group"},
        {"edtSiteContactNumber", "0315550000"},
        {"edtSiteEmail", "info@coastal.example"},
        {"edtSiteCity", "Durban"},
        {"edtSiteStreetName", "Marine Parade"},
        {"edtSiteStreetNumber", "1"},
        {"edtSitePostalCode", "4001"},
        {"edtSiteClientNumber", "XXXXX-40001"},
        {"edtSiteVatNumber", "4120099999"},
    };
    for (const auto& [name, text] : values)
        child<QLineEdit>(parentPage, name)->setText(text);
    action->click();

    QTRY_COMPARE(toastTexts(), QStringList{"Site created successfully."});
    QTRY_COMPARE(stack->count(), 1);
    QCOMPARE(server().requestsTo("/CreateOrganisation").size(), 1);
    // With the 11 seed records, the new parent becomes record 12, stored both as a parent and as a
    // top-level parent.
    const QJsonObject created = SeedRecords::organisation(server().data(), 12);
    QCOMPARE(created.value("Name").toString(), QStringLiteral("Coastal Group"));
    QCOMPARE(created.value("IsParent").toBool(), true);
    QCOMPARE(created.value("IsTopLevelParent").toBool(), true);
}

void TestSitesEndToEnd::editAndViewNeedASingleRow()
{
    auto window = entitiesPage();
    auto* table = child<QTableView>(window.get(), "tbDisplayFormAll");
    auto* stack = child<QStackedWidget>(window.get(), "swDisplayForm");

    // Select without Clear adds each row in turn, leaving three rows selected.
    table->selectionModel()->select(table->model()->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(table->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With more than one row selected, Edit, Delete and View are disabled, while New stays
    // available.
    QVERIFY(!button(window.get(), "btnDisplayFormEdit")->isEnabled());
    QVERIFY(!button(window.get(), "btnDisplayFormDelete")->isEnabled());
    QVERIFY(!button(window.get(), "btnDisplayFormViewDetails")->isEnabled());
    QVERIFY(button(window.get(), "btnDisplayFormNew")->isEnabled());

    // Edit with several rows (through the operation itself, as the button is disabled): refused.
    window->editItem();
    // The direct editItem call is refused with one critical dialog, and no page is added to the
    // stack.
    QCOMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Please select a single item to edit."));
    QCOMPARE(stack->count(), 1);

    // selectRow clears the three-row selection and leaves the single row 0.
    selectRow(table, 0);
    button(window.get(), "btnDisplayFormViewDetails")->click();
    QCOMPARE(stack->count(), 2);
    // A following Edit shows the Action button again and points it at the edit page.
    selectRow(table, 0);
    button(window.get(), "btnDisplayFormEdit")->click();
    // Edit after View replaces the view page rather than stacking on it, so the count stays at 2.
    QCOMPARE(stack->count(), 2);
    QVERIFY(qobject_cast<EditOrganisationWindow*>(stack->currentWidget()));
    QVERIFY(!button(window.get(), "btnDisplayFormAction")->isHidden());
    QVERIFY(button(window.get(), "btnDisplayFormAction")->isEnabled());

    // Refresh closes the page.
    window->refresh();
    // The list becomes current at once, but the open page is removed later, which is why the count
    // is polled with QTRY.
    QCOMPARE(stack->currentIndex(), 0);
    QTRY_COMPARE(stack->count(), 1);
}

void TestSitesEndToEnd::standInRefusals_data()
{
    // isEdit picks the create or the edit path on both the object and the worker. organisationID
    // matters only for edits and is 0 in the create rows. spoil changes one field of validSite,
    // and status and message are the expected signal arguments.
    QTest::addColumn<bool>("isEdit");
    QTest::addColumn<int>("organisationID");
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<bool>("status");
    QTest::addColumn<QString>("message");

    // Leaves the valid site unchanged, for the rows whose request should pass.
    const Spoil none = [](stORG_OBJECT&) {};
    QTest::newRow("create") << false << 0 << none << true << "Site created successfully.";
    // A name made of a single space counts as missing.
    QTest::newRow("missing name") << false << 0 << Spoil([](stORG_OBJECT& o) { o.Name = " "; }) << false
                                  << "Please fill in all the required fields indicated with *";
    QTest::newRow("missing date") << false << 0 << Spoil([](stORG_OBJECT& o) { o.EndDate.clear(); }) << false
                                  << "Please fill in all the required fields indicated with *";
    QTest::newRow("e-mail") << false << 0 << Spoil([](stORG_OBJECT& o) { o.Email = "intake.dorvik"; })
                            << false << "Enter a valid email address.";
    // The number is refused because it lacks the leading 0.
    QTest::newRow("phone") << false << 0 << Spoil([](stORG_OBJECT& o) { o.ContactNumber = "165551234"; })
                           << false << "Enter the phone number in format the format starting with 0xx.";
    QTest::newRow("client number") << false << 0 << Spoil([](stORG_OBJECT& o) { o.ClientNumber = "QLN-1"; })
                                   << false
                                   << "Enter the Client Number in the QLNVR-00000 format. If no QLNVR number "
                                      "exist use XXXXX.";
    QTest::newRow("special characters")
        << false << 0 << Spoil([](stORG_OBJECT& o) { o.Name = "Vaal <Intake>"; }) << false
        << "No special characters are allowed.";
    // The end date 2025-02-01 falls before the start date 2025-03-01.
    QTest::newRow("contract term") << false << 0
                                   << Spoil([](stORG_OBJECT& o) { o.EndDate = QDate(2025, 2, 1).toString(); })
                                   << false << "Choose a valid contract term.";
    QTest::newRow("unknown parent") << false << 0 << Spoil([](stORG_OBJECT& o) { o.ParentID = 999; }) << false
                                    << "Invalid OrganisationID supplied.";
    // Record 4 is a site, not a parent, so it cannot take a child.
    QTest::newRow("a site is no parent") << false << 0 << Spoil([](stORG_OBJECT& o) { o.ParentID = 4; })
                                         << false << "Invalid OrganisationID supplied.";
    QTest::newRow("edit") << true << 4 << none << true << "Site updated successfully.";
    QTest::newRow("edit unknown id") << true << 999 << none << false << "Invalid OrganisationID supplied.";
    QTest::newRow("edit id 0") << true << 0 << none << false << "Invalid OrganisationID supplied.";
    // Record 1, sent as a parent placed under record 3, is refused with the same id message.
    QTest::newRow("edit a parent below itself") << true << 1 << Spoil([](stORG_OBJECT& o) {
        o.IsParent = true;
        o.ParentID = 3;
    }) << false << "Invalid OrganisationID supplied.";
}

void TestSitesEndToEnd::standInRefusals()
{
    QFETCH(bool, isEdit);
    QFETCH(int, organisationID);
    QFETCH(Spoil, spoil);
    QFETCH(bool, status);
    QFETCH(QString, message);

    stORG_OBJECT site = validSite();
    // The spoil is applied to a fresh copy from validSite, so every row differs from the valid
    // site in one place only.
    spoil(site);
    AlterOrganisationObject request(nullptr, isEdit);
    request.setUserEmail(UserEmail);
    request.setReason(QStringLiteral("Test"));
    request.setOrganisationID(organisationID);
    request.setOrganisation(site);
    AlterOrganisationWorker worker(nullptr, isEdit, standIn->token());
    QSignalSpy altered(&worker, &AlterOrganisationWorker::OrganisationAltered);
    worker.SetRequestData(request.toJson());
    worker.SendRequest();

    // OrganisationAltered carries the status first and the message second.
    QVERIFY(altered.wait());
    QCOMPARE(altered.first().at(0).toBool(), status);
    QCOMPARE(altered.first().at(1).toString(), message);
    // Only a successful create adds a record, taking the count from 11 to 12; edits and refusals
    // leave 11.
    const int records = int(SeedRecords::collection(server().data(), "organisations").size());
    QCOMPARE(records, !isEdit && status ? 12 : 11);
}

void TestSitesEndToEnd::standInEditsAndDetails()
{
    // Registers stORG_OBJECT so it can travel in signal arguments and be read back with value<>.
    registerOrganisationMetaType();
    GetOrganisationDetailWorker detail;
    QSignalSpy ready(&detail, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
    // One worker and one spy serve every call. takeFirst consumes each emission, so the next
    // wait's result is the one at the front.
    auto ask = [&](int id) {
        GetOrganisationDetailObject request;
        request.setOrganisationID(id);
        detail.SetRequestData(request.toJson());
        detail.SendRequest();
        return ready.wait();
    };

    // The details signal carries the status at 0, the record at 1 and the message at 2; dates come
    // back in ISO form.
    QVERIFY(ask(5));
    auto record = ready.takeFirst().at(1).value<stORG_OBJECT>();
    QCOMPARE(record.Name, QStringLiteral("Kloof Pump Station"));
    QCOMPARE(record.ParentID, 3);
    QCOMPARE(record.Province, QStringLiteral("KwaZulu-Natal"));
    QCOMPARE(record.StartDate, QStringLiteral("2023-06-01T00:00:00"));

    // An unknown id still emits the details signal, with status false and the message at index 2.
    QVERIFY(ask(999));
    const QList<QVariant> unknown = ready.takeFirst();
    QCOMPARE(unknown.at(0).toBool(), false);
    QCOMPARE(unknown.at(2).toString(), QStringLiteral("Invalid OrganisationID supplied."));

    // The record sent back unchanged is nothing to update; a changed one is stored.
    record.StartDate = QDateTime::fromString(record.StartDate, Qt::ISODate).date().toString(Qt::TextDate);
    record.EndDate = QDateTime::fromString(record.EndDate, Qt::ISODate).date().toString(Qt::TextDate);
    AlterOrganisationWorker edit(nullptr, true, standIn->token());
    QSignalSpy altered(&edit, &AlterOrganisationWorker::OrganisationAltered);
    auto send = [&](const stORG_OBJECT& organisation) {
        AlterOrganisationObject request(nullptr, true);
        request.setOrganisationID(5);
        request.setOrganisation(organisation);
        edit.SetRequestData(request.toJson());
        edit.SendRequest();
        return altered.wait();
    };
    QVERIFY(send(record));
    QCOMPARE(altered.takeFirst().at(1).toString(), QStringLiteral("Nothing to be updated."));
    // Changing only the timezone makes the update count as a change; re-reading record 5 shows the
    // stored 3.
    record.Timezone = QStringLiteral("3");
    QVERIFY(send(record));
    QCOMPARE(altered.takeFirst().at(1).toString(), QStringLiteral("Site updated successfully."));
    QVERIFY(ask(5));
    QCOMPARE(ready.takeFirst().at(1).value<stORG_OBJECT>().Timezone, QStringLiteral("3"));

    // The token is required on the change paths.
    AlterOrganisationWorker noToken(nullptr, true, QString());
    // Without a token, the refusal arrives on the base class's WorkerError signal rather than on
    // OrganisationAltered.
    QSignalSpy refused(&noToken, &ManagementAPIWorker::WorkerError);
    noToken.SetRequestData(QStringLiteral("{}"));
    noToken.SendRequest();
    QVERIFY(refused.wait());
    QCOMPARE(refused.first().at(0).toString(), QStringLiteral("The request is unathenticated."));
}

void TestSitesEndToEnd::deviceDataExport()
{
    DeviceDataExportWorker worker;
    QSignalSpy exported(&worker, &DeviceDataExportWorker::DeviceDataExported);
    // Every send shares one spy, which is cleared between sends so that first() is the latest
    // reply.
    auto send = [&](const QString& device, const QDateTime& start, const QDateTime& end) {
        DeviceDataExportObject request;
        request.setDeviceDataExport(device, UserEmail, start, end);
        worker.SetRequestData(request.toJson());
        worker.SendRequest();
        return exported.wait();
    };
    // The range covers all of March 2025, ending at 23:59:59.
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime end(QDate(2025, 3, 31), QTime(23, 59, 59));

    QVERIFY(send(QStringLiteral("00A4C1384000"), start, end));
    QCOMPARE(exported.first().at(0).toBool(), true);
    QCOMPARE(exported.first().at(1).toString(),
             QStringLiteral("The data export of 00A4C1384000 will be e-mailed to admin@dorvik.example."));
    const QJsonObject body = server().requestsTo("/ReportingController/DeviceDataExport").first().json();
    // The body carries StartDate in ISO form without a zone.
    QCOMPARE(body.value("StartDate").toString(), QStringLiteral("2025-03-01T00:00:00"));

    exported.clear();
    QVERIFY(send(QStringLiteral("UNKNOWN"), start, end));
    QCOMPARE(exported.first().at(1).toString(), QStringLiteral("Invalid DeviceID supplied."));
    exported.clear();
    // Swapping start and end gives a reversed range, which is refused with status false.
    QVERIFY(send(QStringLiteral("00A4C1384000"), end, start));
    QCOMPARE(exported.first().at(0).toBool(), false);
    QCOMPARE(server().requestsTo("/ReportingController/DeviceDataExport").size(), 3);
}

// QTEST_MAIN creates the application and runs each private slot, wrapping every one in init and
// cleanup; the data-driven test runs once per row.
QTEST_MAIN(TestSitesEndToEnd)
#include "tst_sites_e2e.moc"
