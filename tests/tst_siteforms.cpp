#include "ScriptedDialogs.h"
#include "StandInFixture.h"
#include "WidgetHelpers.h"

#include "Frontend/sites/EditOrganisationWindow.h"
#include "Frontend/sites/EntityTree.h"
#include "Frontend/sites/NewParentWindow.h"
#include "Frontend/sites/NewSiteWindow.h"
#include "Frontend/sites/SiteViewWindow.h"
#include "api/workers/sites/GetOrganisationDetailWorker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using Kind = ScriptedDialogs::Kind;

namespace {

const QString UserEmail = QStringLiteral("admin@dorvik.example");
const QString CreatePath = QStringLiteral("/CreateOrganisation");
const QString EditPath = QStringLiteral("/EditOrganisation");
const QString DetailPath = QStringLiteral("/GetOrganisationDetail");
const QString ParentsPath = QStringLiteral("/GetParents");
const QString EntitiesPath = QStringLiteral("/GetOrganisationsAndParents");
const QString ReportPath = QStringLiteral("/ReportingController/NotificationSetupReport");

// The seed's three parents, in the list's order.
constexpr int SeedParentCount = 3;

QLineEdit* edit(QObject* page, const char* name)
{
    return child<QLineEdit>(page, name);
}
QComboBox* combo(QObject* page, const char* name)
{
    return child<QComboBox>(page, name);
}
QDateEdit* dateEdit(QObject* page, const char* name)
{
    return child<QDateEdit>(page, name);
}

// A successful reply whose Info.Status carries the form's result code. The tests show 0 as success
// and 2, 3, 5 and 9 as refusals with their own messages, while 12 shows nothing.
QByteArray changeReply(int code)
{
    return QStringLiteral(R"({"Status":true,"Message":"Done","Info":{"Status":%1}})").arg(code).toUtf8();
}

// A reply with Status false and a null Info; the pages show its Message in a critical dialog, as
// the failure tests expect.
QByteArray failureReply(const QString& message)
{
    return QJsonDocument(QJsonObject{{"Status", false}, {"Message", message}, {"Info", QJsonValue()}})
        .toJson();
}

// The parent-list reply: an array of id and name pairs in the given order, which is the order the
// automatic-parent search sees.
QByteArray parentsReply(const QList<std::pair<int, QString>>& parents)
{
    QJsonArray rows;
    for (const auto& [id, name] : parents)
        rows.append(QJsonObject{{"OrganisationID", id}, {"Name", name}});
    return QJsonDocument(QJsonObject{{"Status", true}, {"Message", "Success"}, {"Info", rows}}).toJson();
}

// Ridgeview Reservoir (seed id 4, under Dorvik Water Division) as the detail reply gives it, with a
// province and a time zone that the form's default would not keep.
QJsonObject reservoirDetails()
{
    // The contract dates come in two ISO forms, with and without milliseconds, and both load, as
    // the dates in the edit body show.
    return QJsonObject{
        {"IsParent", false},
        {"IsTopLevelParent", false},
        {"ParentID", 3},
        {"Timezone", "-5"},
        {"Details", QJsonObject{{"Name", "Ridgeview Reservoir"},
                                {"ClientNumber", "XXXXX-20004"},
                                {"Website", ""},
                                {"VATNumber", "4120065676"},
                                {"Email", "reservoir@dorvik.example"},
                                {"ContactNumber", "0118251100"}}},
        {"Address", QJsonObject{{"Country", "South Africa"},
                                {"Province", "Bavaria"},
                                {"City", "Germiston"},
                                {"PostalCode", "1401"},
                                {"StreetName", "Reservoir Road"},
                                {"StreetNumber", "22"},
                                {"BuildingNumber", "Unit 7"}}},
        {"ContractDetails",
         QJsonObject{{"StartDate", "2024-05-01T00:00:00.000"}, {"EndDate", "2025-04-30T00:00:00"}}},
    };
}

// Takes details by value and returns a changed copy, so the reservoir's other fields carry over
// and the original stays untouched. Details is read, edited and written back because
// QJsonObject::value returns a copy.
QJsonObject withName(QJsonObject details, const QString& name, int parentID, bool isParent, bool isTopLevel)
{
    QJsonObject names = details.value("Details").toObject();
    names.insert("Name", name);
    details.insert("Details", names);
    details.insert("ParentID", parentID);
    details.insert("IsParent", isParent);
    details.insert("IsTopLevelParent", isTopLevel);
    return details;
}

// Wraps details as Info.OrganisationDetails, the shape of the detail request's reply.
QByteArray detailReply(const QJsonObject& details)
{
    return QJsonDocument(QJsonObject{{"Status", true},
                                     {"Message", "Success"},
                                     {"Info", QJsonObject{{"OrganisationDetails", details}}}})
        .toJson();
}

// The values of a new site called North Depot; the name may carry blanks.
void fillNorthDepot(QObject* page, const QString& name = QStringLiteral("North Depot"))
{
    // With Annual and a start of 1 March 2025, the end is 1 March 2026 less a day, that is 28
    // February 2026, the date in both create bodies. The blanks around the website are trimmed
    // before sending.
    const QList<std::pair<const char*, QString>> values = {
        {"edtSiteName", name},
        {"edtSiteContactNumber", "0211234567"},
        {"edtSiteEmail", "depot@north.example"},
        {"edtSiteWebsite", " www.north.example "},
        {"edtSiteCity", "Cape Town"},
        {"edtSiteStreetName", "Long Street"},
        {"edtSiteStreetNumber", "14"},
        {"edtSiteBuildingNumber", "B2"},
        {"edtSitePostalCode", "8001"},
        {"edtSiteClientNumber", "QLNVR-01234"},
        {"edtSiteVatNumber", "4123456789"},
    };
    for (const auto& [name, text] : values)
        edit(page, name)->setText(text);
    QComboBox* province = combo(page, "cbSiteProvince");
    province->setCurrentIndex(province->findText("Western Cape"));
    combo(page, "cbSiteContractType")->setCurrentText("Annual");
    dateEdit(page, "dtSiteStartDate")->setDate(QDate(2025, 3, 1));
}

void chooseParent(QObject* page, const QString& name)
{
    QComboBox* parents = combo(page, "cbSiteParent");
    parents->setCurrentIndex(parents->findText(name));
}

QJsonObject organisationObject(const RecordedRequest& request)
{
    return request.json().value("OrganisationObject").toObject();
}

// The exact bytes QJsonDocument writes: sorted keys, a four-space indent and a trailing newline,
// so any change in fields or formatting breaks the compare. Timezone 2 is the box's initial choice
// because fillNorthDepot never sets it. ParentID 3 is the parent that
// newSiteWithoutAutomaticParent chooses, and the dates are QDate text dates.
const QByteArray NorthDepotBody = R"({
    "OrganisationObject": {
        "Address": {
            "BuildingNumber": "B2",
            "City": "Cape Town",
            "Country": "South Africa",
            "PostalCode": "8001",
            "Province": "Western Cape",
            "StreetName": "Long Street",
            "StreetNumber": "14"
        },
        "ContractDetails": {
            "EndDate": "Sat Feb 28 2026",
            "StartDate": "Sat Mar 1 2025"
        },
        "Details": {
            "ClientNumber": "QLNVR-01234",
            "ContactNumber": "0211234567",
            "Email": "depot@north.example",
            "Name": "North Depot",
            "VATNumber": "4123456789",
            "Website": "www.north.example"
        },
        "IsParent": false,
        "IsTopLevelParent": false,
        "ParentID": 3,
        "Timezone": "2"
    },
    "Reason": "New Site",
    "UserEmail": "admin@dorvik.example"
}
)";

// The same values under the automatic parent's name, as a top-level parent.
const QByteArray NorthDepotParentBody = R"({
    "OrganisationObject": {
        "Address": {
            "BuildingNumber": "B2",
            "City": "Cape Town",
            "Country": "South Africa",
            "PostalCode": "8001",
            "Province": "Western Cape",
            "StreetName": "Long Street",
            "StreetNumber": "14"
        },
        "ContractDetails": {
            "EndDate": "Sat Feb 28 2026",
            "StartDate": "Sat Mar 1 2025"
        },
        "Details": {
            "ClientNumber": "QLNVR-01234",
            "ContactNumber": "0211234567",
            "Email": "depot@north.example",
            "Name": "North Depot Parent",
            "VATNumber": "4123456789",
            "Website": "www.north.example"
        },
        "IsParent": true,
        "IsTopLevelParent": true,
        "ParentID": 0,
        "Timezone": "2"
    },
    "Reason": "New Site",
    "UserEmail": "admin@dorvik.example"
}
)";

// Website is absent because the loaded value was empty. The ISO dates from the detail reply come
// back as text dates, and the reason is the default sent when the reason dialog is answered with
// an empty text.
const QByteArray ReservoirEditBody = R"({
    "OrganisationID": 4,
    "OrganisationObject": {
        "Address": {
            "BuildingNumber": "Unit 7",
            "City": "Germiston",
            "Country": "South Africa",
            "PostalCode": "1401",
            "Province": "Bavaria",
            "StreetName": "Reservoir Road",
            "StreetNumber": "22"
        },
        "ContractDetails": {
            "EndDate": "Wed Apr 30 2025",
            "StartDate": "Wed May 1 2024"
        },
        "Details": {
            "ClientNumber": "XXXXX-20004",
            "ContactNumber": "0118251100",
            "Email": "reservoir@dorvik.example",
            "Name": "Ridgeview Reservoir",
            "VATNumber": "4120065676"
        },
        "IsParent": false,
        "IsTopLevelParent": false,
        "ParentID": 3,
        "Timezone": "-5"
    },
    "Reason": "No reason provided",
    "UserEmail": "admin@dorvik.example"
}
)";

// Emits itemClicked directly instead of clicking, so it works on pages that are never shown; the
// id is the tree's key as text.
void clickEntity(QObject* page, const QString& id)
{
    QTreeWidgetItem* item = treeItem(page, id);
    QVERIFY2(item, qPrintable(id));
    emit child<QTreeWidget>(page, "twSiteEntityMapping")->itemClicked(item, 0);
}

} // namespace

class TestSiteForms : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Create pages
    void newSiteWithoutAutomaticParent();
    void emptyOptionalFieldsAreLeftOut();
    void newSiteWithAutomaticParent();
    void automaticParentIsTheOneJustCreated_data();
    void automaticParentIsTheOneJustCreated();
    void automaticParentNotFoundIsLookedForAgain();
    void retryAfterFailedSiteCreateReusesTheParent();
    void parentStepRefusedCreatesNothing();
    void newParent_data();
    void newParent();
    void pageOfTheWrongKindSendsNothing();
    void requiredFields_data();
    void requiredFields();
    void blankFieldPassesValidation();
    void typedParentMustNameARow();
    void contractTerms_data();
    void contractTerms();
    void otherContractTypeFreesTheEndDate();

    // Edit page
    void editLoadsTheRecord();
    void editSendsTheLoadedEntity();
    void editReason_data();
    void editReason();
    void failedDetailAfterATreeClickRefusesSubmit();
    void submitBeforeTheDetailArrivesIsRefused();
    void laterClickWinsOverAnEarlierSlowerReply();
    void parentBoxFollowsTheLoadedEntity();
    void parentMissingFromTheListIsKept();
    void editRefusedKeepsThePage();

    // View page
    void viewShowsTheRecordReadOnly();
    void viewReportFollowsTheClickedEntity();
    void viewWithFailedParentListAsksNothingMore();

private:
    // Built anew in init for each test and reset in cleanup, dialogs before the fixture.
    std::unique_ptr<StandInFixture> standIn;
    std::unique_ptr<ScriptedDialogs> dialogs;

    StandInServer& server() { return standIn->server(); }
    // Queues the next reply for path: a 200 with body, answered after delayMs, or never when
    // noAnswer is set. Replies queued for one path are consumed in order.
    void script(const QString& path, const QByteArray& body, int delayMs = 0, bool noAnswer = false)
    {
        server().scriptNextReply(path, ScriptedReply{200, body, delayMs, noAnswer});
    }
    // A new-site page with the seed's parent list loaded.
    std::unique_ptr<NewSiteWindow> newSitePage();
    // The edit page of Ridgeview Reservoir, loaded with reservoirDetails() and its family tree.
    std::unique_ptr<EditOrganisationWindow> reservoirEditPage();
};

void TestSiteForms::init()
{
    standIn = std::make_unique<StandInFixture>();
    dialogs = std::make_unique<ScriptedDialogs>();
    holdToasts();
}

void TestSiteForms::cleanup()
{
    releaseToasts();
    dialogs.reset();
    standIn.reset();
    // Fails the test if an override cursor is still set after the test's pages are gone.
    QVERIFY(!QGuiApplication::overrideCursor());
}

// The constructor asks for the parent list itself. The wait only warns on a timeout because
// QVERIFY cannot be used in a function that returns a value, so the caller's next check fails
// instead.
std::unique_ptr<NewSiteWindow> TestSiteForms::newSitePage()
{
    auto page = std::make_unique<NewSiteWindow>(nullptr, UserEmail, true, false, 0, standIn->token());
    if (!QTest::qWaitFor([&] { return combo(page.get(), "cbSiteParent")->count() == SeedParentCount; }))
        qWarning("parent list did not arrive");
    return page;
}

// The detail reply is queued before construction because the page asks for it while being built.
// The seed's entity list supplies the tree, so the wait needs both the name and item 4.
std::unique_ptr<EditOrganisationWindow> TestSiteForms::reservoirEditPage()
{
    script(DetailPath, detailReply(reservoirDetails()));
    auto page = std::make_unique<EditOrganisationWindow>(nullptr, UserEmail, true, true, 4, standIn->token());
    if (!QTest::qWaitFor([&] {
            return edit(page.get(), "edtSiteName")->text() == QLatin1String("Ridgeview Reservoir") &&
                   treeItem(page.get(), "4");
        }))
        qWarning("edit page did not load");
    return page;
}

void TestSiteForms::newSiteWithoutAutomaticParent()
{
    auto page = newSitePage();
    QVERIFY(child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->isChecked());
    QVERIFY(!combo(page.get(), "cbSiteParent")->isEnabled());
    QVERIFY(child<QCheckBox>(page.get(), "chbSiteParentLink")->isHidden());
    QVERIFY(child<QGroupBox>(page.get(), "gbSiteEntityMapping")->isHidden());

    fillNorthDepot(page.get());
    child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->setChecked(false);
    QVERIFY(combo(page.get(), "cbSiteParent")->isEnabled());
    chooseParent(page.get(), "Dorvik Water Division");
    QCOMPARE(dateEdit(page.get(), "dtSiteEndDate")->date(), QDate(2026, 2, 28));

    // ActionComplete belongs to RevisedOrganisationWindow, the base the new, parent and edit pages
    // share, so one spy form serves them all.
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();

    QTRY_COMPARE(complete.count(), 1);
    const QList<RecordedRequest> creates = server().requestsTo(CreatePath);
    QCOMPARE(creates.size(), 1);
    QCOMPARE(creates.first().method, QByteArray("POST"));
    // Compared byte for byte with NorthDepotBody, so key order and indentation count as well as
    // values.
    QCOMPARE(creates.first().body, NorthDepotBody);
    QCOMPARE(creates.first().header("JWT"), standIn->token().toUtf8());
    // Only the page's own parent-list request: without the automatic parent no second list is
    // fetched.
    QCOMPARE(server().requestsTo(ParentsPath).size(), 1);
    QCOMPARE(toastTexts(), QStringList{"Site successfully created."});
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteForms::emptyOptionalFieldsAreLeftOut()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());
    child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->setChecked(false);
    edit(page.get(), "edtSiteWebsite")->clear();
    // Trimmed by the form, so blanks alone count as empty.
    edit(page.get(), "edtSiteBuildingNumber")->setText("   ");

    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(server().requestsTo(CreatePath).size(), 1);

    const RecordedRequest create = server().requestsTo(CreatePath).first();
    const QJsonObject organisation = organisationObject(create);
    QVERIFY(!organisation.value("Details").toObject().contains("Website"));
    QVERIFY(!organisation.value("Address").toObject().contains("BuildingNumber"));
    // A create carries no OrganisationID at all, unlike an edit.
    QVERIFY(!create.json().contains("OrganisationID"));
    // Nothing chosen in the parent box: no parent.
    QCOMPARE(organisation.value("ParentID"), QJsonValue(0));
    QCOMPARE(create.json().value("Reason").toString(), QStringLiteral("New Site"));
}

void TestSiteForms::newSiteWithAutomaticParent()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);

    script(CreatePath, changeReply(0));
    // The list before the parent is sent lacks the new parent, and the list after has it as id 42,
    // which the site create then uses as its ParentID.
    script(ParentsPath, parentsReply({{1, "Dorvik Utilities Group"}, {2, "Meridian Property Holdings"}}));
    script(ParentsPath, parentsReply({{1, "Dorvik Utilities Group"},
                                      {2, "Meridian Property Holdings"},
                                      {42, "North Depot Parent"}}));
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();

    QTRY_COMPARE(complete.count(), 1);
    const QList<RecordedRequest> creates = server().requestsTo(CreatePath);
    QCOMPARE(creates.size(), 2);
    QCOMPARE(creates.at(0).body, NorthDepotParentBody);
    QByteArray siteBody = NorthDepotBody;
    siteBody.replace("\"ParentID\": 3", "\"ParentID\": 42");
    QCOMPARE(creates.at(1).body, siteBody);
    for (const RecordedRequest& create : creates)
        QCOMPARE(create.header("JWT"), standIn->token().toUtf8());

    // The page's own list, the list taken before the parent was sent and the list searched after.
    QCOMPARE(server().requestsTo(ParentsPath).size(), 3);
    QStringList order;
    for (const RecordedRequest& request : server().requests())
        order.append(request.path);
    // The order proves the parent is created between the two list requests, and the site only
    // after the second one.
    QCOMPARE(order, (QStringList{ParentsPath, ParentsPath, CreatePath, ParentsPath, CreatePath}));
    // One toast per created entity, parent first.
    QCOMPARE(toastTexts(), (QStringList{"Parent successfully created.", "Site successfully created."}));
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteForms::automaticParentIsTheOneJustCreated_data()
{
    using Parents = QList<std::pair<int, QString>>;
    QTest::addColumn<Parents>("before");
    QTest::addColumn<Parents>("after");
    QTest::addColumn<int>("parentID");

    // Each row gives the parent list before and after the parent create. The expected id is the
    // row named exactly like the new parent that was not in the before list. An older parent with
    // the same name (7) is passed over wherever it stands, and a row differing only by case (44)
    // does not match.
    const Parents older{{7, "North Depot Parent"}, {1, "Dorvik Utilities Group"}};
    QTest::newRow("older namesake first")
        << older << Parents{older.at(0), older.at(1), {42, "North Depot Parent"}} << 42;
    QTest::newRow("older namesake after the new one")
        << older << Parents{{42, "North Depot Parent"}, older.at(0), older.at(1)} << 42;
    QTest::newRow("no namesake before")
        << Parents{{1, "Dorvik Utilities Group"}}
        << Parents{{1, "Dorvik Utilities Group"}, {43, "North Depot Parent"}} << 43;
    QTest::newRow("a new row of another name is not it")
        << Parents{{1, "Dorvik Utilities Group"}}
        << Parents{{1, "Dorvik Utilities Group"}, {44, "North Depot parent"}, {45, "North Depot Parent"}}
        << 45;
}

void TestSiteForms::automaticParentIsTheOneJustCreated()
{
    using Parents = QList<std::pair<int, QString>>;
    QFETCH(Parents, before);
    QFETCH(Parents, after);
    QFETCH(int, parentID);

    auto page = newSitePage();
    fillNorthDepot(page.get());
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);
    script(ParentsPath, parentsReply(before));
    script(CreatePath, changeReply(0));
    script(ParentsPath, parentsReply(after));
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();

    QTRY_COMPARE(complete.count(), 1);
    const QList<RecordedRequest> creates = server().requestsTo(CreatePath);
    QCOMPARE(creates.size(), 2);
    // Whatever parent it goes under, the site itself is sent as neither a parent nor a top-level
    // parent.
    QCOMPARE(organisationObject(creates.at(1)).value("ParentID"), QJsonValue(parentID));
    QCOMPARE(organisationObject(creates.at(1)).value("IsParent"), QJsonValue(false));
    QCOMPARE(organisationObject(creates.at(1)).value("IsTopLevelParent"), QJsonValue(false));
}

void TestSiteForms::automaticParentNotFoundIsLookedForAgain()
{
    auto page = newSitePage();
    fillNorthDepot(page.get(), QStringLiteral("  North Depot "));
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);

    // The after list equals the before list, so the search finds no new parent and the site create
    // is skipped.
    const QList<std::pair<int, QString>> before{{7, "North Depot Parent"}};
    script(ParentsPath, parentsReply(before));
    script(CreatePath, changeReply(0));
    script(ParentsPath, parentsReply(before));
    page->SubmitOrganisation();

    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    // The name as typed, and the parent's name built from the trimmed one.
    QCOMPARE(dialogs->last().text,
             QStringLiteral(
                 "Error in creating site:   North Depot  ,but the parent North Depot Parent was created."));
    QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(server().requestsTo(CreatePath).size(), 1);
    QCOMPARE(
        organisationObject(server().requestsTo(CreatePath).first()).value("Details").toObject().value("Name"),
        QJsonValue("North Depot Parent"));

    // A second Submit looks for the same parent again; it does not create another one.
    script(ParentsPath, parentsReply({{7, "North Depot Parent"}, {42, "North Depot Parent"}}));
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();

    QTRY_COMPARE(complete.count(), 1);
    const QList<RecordedRequest> creates = server().requestsTo(CreatePath);
    QCOMPARE(creates.size(), 2);
    QCOMPARE(organisationObject(creates.at(1)).value("ParentID"), QJsonValue(42));
    // Four list requests: the page's own, before, after, and the renewed search on the second
    // Submit.
    QCOMPARE(server().requestsTo(ParentsPath).size(), 4);
}

void TestSiteForms::retryAfterFailedSiteCreateReusesTheParent()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);

    // An empty before list makes id 42 the new parent; code 5 then refuses the site create with
    // the client-number message.
    script(ParentsPath, parentsReply({}));
    script(CreatePath, changeReply(0));
    script(ParentsPath, parentsReply({{42, "North Depot Parent"}}));
    script(CreatePath, changeReply(5));
    page->SubmitOrganisation();

    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text,
             QStringLiteral("Enter the Client Number in the QLNVR-00000 format. If no QLNVR "
                            "number exist use XXXXX."));
    QCOMPARE(complete.count(), 0);
    // The refused client number stays in the field, so it can be corrected and sent again.
    QCOMPARE(edit(page.get(), "edtSiteClientNumber")->text(), QStringLiteral("QLNVR-01234"));

    edit(page.get(), "edtSiteClientNumber")->setText("QLNVR-01235");
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();

    QTRY_COMPARE(complete.count(), 1);
    const QList<RecordedRequest> creates = server().requestsTo(CreatePath);
    QCOMPARE(creates.size(), 3);
    const QJsonObject retried = organisationObject(creates.at(2));
    QCOMPARE(retried.value("ParentID"), QJsonValue(42));
    QCOMPARE(retried.value("IsParent"), QJsonValue(false));
    QCOMPARE(retried.value("Details").toObject().value("Name"), QJsonValue("North Depot"));
    QCOMPARE(retried.value("Details").toObject().value("ClientNumber"), QJsonValue("QLNVR-01235"));
    // Still three list requests: the retry sends the site alone under 42 and looks nothing up.
    QCOMPARE(server().requestsTo(ParentsPath).size(), 3);
}

void TestSiteForms::parentStepRefusedCreatesNothing()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());

    // Code 3 refuses the parent create itself, so neither a toast nor a site request follows.
    script(ParentsPath, parentsReply({}));
    script(CreatePath, changeReply(3));
    page->SubmitOrganisation();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Enter a valid email address."));
    QCOMPARE(toastTexts(), QStringList{});

    // Nothing exists yet, so the next Submit starts with the parent again.
    script(ParentsPath, parentsReply({}));
    script(CreatePath, changeReply(0));
    script(ParentsPath, parentsReply({{42, "North Depot Parent"}}));
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();
    // Three creates in all: the refused parent, the parent again and then the site, so the second
    // one is the parent.
    QTRY_COMPARE(server().requestsTo(CreatePath).size(), 3);
    QCOMPARE(organisationObject(server().requestsTo(CreatePath).at(1)).value("IsParent"), QJsonValue(true));
}

void TestSiteForms::newParent_data()
{
    // Rows give whether the link box is ticked, the higher parent chosen, and the expected
    // top-level flag and ParentID. Without the link, the parent is top level with ParentID 0 even
    // when a choice was made. With the link, ParentID is the chosen id, or 0 when none was chosen.
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("higherParent");
    QTest::addColumn<bool>("topLevel");
    QTest::addColumn<int>("parentID");

    QTest::newRow("top level") << false << QString() << true << 0;
    QTest::newRow("top level ignores a choice") << false << "Meridian Property Holdings" << true << 0;
    QTest::newRow("under a higher parent") << true << "Meridian Property Holdings" << false << 2;
    QTest::newRow("linked without a choice") << true << QString() << false << 0;
}

void TestSiteForms::newParent()
{
    QFETCH(bool, linked);
    QFETCH(QString, higherParent);
    QFETCH(bool, topLevel);
    QFETCH(int, parentID);

    // Built with false as its third argument; pageOfTheWrongKindSendsNothing shows that a
    // NewParentWindow built with true sends nothing.
    NewParentWindow page(nullptr, UserEmail, false, false, 0, standIn->token());
    QTRY_COMPARE(combo(&page, "cbSiteParent")->count(), SeedParentCount);
    QCOMPARE(child<QGroupBox>(&page, "gbSiteDetails")->title(), QStringLiteral("Parent Details"));
    QCOMPARE(child<QLabel>(&page, "lblSiteParent")->text(), QStringLiteral("Higher level parent:"));
    QCOMPARE(child<QLabel>(&page, "lblSiteName")->text(), QStringLiteral("Parent name:"));
    QVERIFY(child<QCheckBox>(&page, "chbSiteCreateAutoParent")->isHidden());
    QVERIFY(!combo(&page, "cbSiteParent")->isEnabled());

    fillNorthDepot(&page, "Coastal Group");
    child<QCheckBox>(&page, "chbSiteParentLink")->setChecked(linked);
    // The link box alone enables the higher-parent box.
    QCOMPARE(combo(&page, "cbSiteParent")->isEnabled(), linked);
    if (!higherParent.isEmpty())
        chooseParent(&page, higherParent);

    QSignalSpy complete(&page, &RevisedOrganisationWindow::ActionComplete);
    script(CreatePath, changeReply(0));
    page.SubmitOrganisation();
    QTRY_COMPARE(complete.count(), 1);

    const RecordedRequest create = server().requestsTo(CreatePath).first();
    const QJsonObject organisation = organisationObject(create);
    QCOMPARE(organisation.value("IsParent"), QJsonValue(true));
    QCOMPARE(organisation.value("IsTopLevelParent"), QJsonValue(topLevel));
    QCOMPARE(organisation.value("ParentID"), QJsonValue(parentID));
    QCOMPARE(organisation.value("Details").toObject().value("Name"), QJsonValue("Coastal Group"));
    QCOMPARE(create.json().value("Reason"), QJsonValue("New Parent"));
    QCOMPARE(create.header("JWT"), standIn->token().toUtf8());
    // The server's own text for code 0.
    QCOMPARE(toastTexts(), QStringList{"Site created successfully."});
}

void TestSiteForms::pageOfTheWrongKindSendsNothing()
{
    // Each class is built with the other kind's flag as the third argument, and on Submit neither
    // sends a request nor shows a dialog.
    NewSiteWindow parentKindSite(nullptr, UserEmail, false, false, 0, standIn->token());
    NewParentWindow siteKindParent(nullptr, UserEmail, true, false, 0, standIn->token());
    // Waits for the pages' load requests to finish, so the later check sees only what Submit would
    // send.
    QTRY_COMPARE(requestsOut(&parentKindSite) + requestsOut(&siteKindParent), 0);
    for (RevisedOrganisationWindow* page :
         std::initializer_list<RevisedOrganisationWindow*>{&parentKindSite, &siteKindParent}) {
        fillNorthDepot(page);
        page->SubmitOrganisation();
        QCOMPARE(requestsOut(page), 0);
    }
    QCOMPARE(dialogs->count(), 0);
    QCOMPARE(server().requestsTo(CreatePath).size(), 0);
}

void TestSiteForms::requiredFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    QTest::newRow("name") << "edtSiteName"
                          << "Please enter a site name.";
    QTest::newRow("contact number") << "edtSiteContactNumber"
                                    << "Please enter a contact number.";
    QTest::newRow("email") << "edtSiteEmail"
                           << "Please enter a email address.";
    QTest::newRow("city") << "edtSiteCity"
                          << "Please enter a city.";
    QTest::newRow("street number") << "edtSiteStreetNumber"
                                   << "Please enter a street number.";
    QTest::newRow("street name") << "edtSiteStreetName"
                                 << "Please enter a street name.";
    QTest::newRow("postal code") << "edtSitePostalCode"
                                 << "Please enter a postal code.";
    QTest::newRow("client number") << "edtSiteClientNumber"
                                   << "Please enter a client number.";
    QTest::newRow("VAT number") << "edtSiteVatNumber"
                                << "Please enter a VAT number.";
}

void TestSiteForms::requiredFields()
{
    QFETCH(QString, field);
    QFETCH(QString, message);

    // Both settings of the automatic parent go through the same checks, which happen before any
    // request is sent.
    for (const bool automaticParent : {false, true}) {
        auto page = newSitePage();
        fillNorthDepot(page.get());
        child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->setChecked(automaticParent);
        // Only the first empty field is named.
        edit(page.get(), qPrintable(field))->clear();
        // The VAT field is cleared in every row, so the message proves that only the first empty
        // field is reported; in the VAT row the field is simply cleared twice.
        edit(page.get(), "edtSiteVatNumber")->clear();
        page->SubmitOrganisation();

        // Checked without waiting, because validation answers at once, before anything is sent.
        QCOMPARE(dialogs->count(), 1);
        QCOMPARE(dialogs->last().kind, Kind::Information);
        QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
        QCOMPARE(dialogs->last().text, message);
        QCOMPARE(requestsOut(page.get()), 0);
        dialogs->clear();
    }
}

void TestSiteForms::blankFieldPassesValidation()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());
    child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->setChecked(false);
    // Blanks pass the required check but are trimmed before sending, so the server gets an empty
    // city and refuses with code 2.
    edit(page.get(), "edtSiteCity")->setText("  ");

    script(CreatePath, changeReply(2));
    page->SubmitOrganisation();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Please fill in all the required fields indicated with *"));
    QCOMPARE(
        organisationObject(server().requestsTo(CreatePath).first()).value("Address").toObject().value("City"),
        QJsonValue(""));
}

void TestSiteForms::typedParentMustNameARow()
{
    auto page = newSitePage();
    fillNorthDepot(page.get());
    child<QCheckBox>(page.get(), "chbSiteCreateAutoParent")->setChecked(false);
    QComboBox* parents = combo(page.get(), "cbSiteParent");
    chooseParent(page.get(), "Dorvik Water Division");

    // Typed text is never added to the box, and a text that names no parent is not a choice.
    parents->setFocus();
    parents->lineEdit()->selectAll();
    QTest::keyClicks(parents->lineEdit(), "Nowhere Holdings");
    QTest::keyClick(parents->lineEdit(), Qt::Key_Return);
    // The typed text stays as the edit text, while the items stay the seed's three.
    QCOMPARE(parents->count(), SeedParentCount);
    QCOMPARE(parents->currentText(), QStringLiteral("Nowhere Holdings"));

    page->SubmitOrganisation();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, Kind::Information);
    QCOMPARE(dialogs->last().text, QStringLiteral("Please choose a parent from the list."));
    QCOMPARE(requestsOut(page.get()), 0);

    // The exact name of a parent is that parent, whatever row was current before.
    parents->setEditText("Meridian Property Holdings");
    script(CreatePath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(server().requestsTo(CreatePath).size(), 1);
    // Id 2 is the parent whose name was typed, not id 3, which was current before.
    QCOMPARE(organisationObject(server().requestsTo(CreatePath).first()).value("ParentID"), QJsonValue(2));
}

void TestSiteForms::contractTerms_data()
{
    // Every expected end equals start.addMonths(n).addDays(-1), with n of 1, 6 or 12, as
    // contractTerms checks for the default Annual. addMonths clamps to the month's last day, so 31
    // January 2025 plus one month is 28 February, and less a day is 27 February.
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("contractType");
    QTest::addColumn<QDate>("end");

    QTest::newRow("monthly from 31 Jan") << QDate(2025, 1, 31) << "Monthly" << QDate(2025, 2, 27);
    QTest::newRow("monthly from 31 Jan, leap year") << QDate(2024, 1, 31) << "Monthly" << QDate(2024, 2, 28);
    QTest::newRow("monthly from 1 Feb") << QDate(2025, 2, 1) << "Monthly" << QDate(2025, 2, 28);
    QTest::newRow("monthly from 1 Feb, leap year") << QDate(2024, 2, 1) << "Monthly" << QDate(2024, 2, 29);
    QTest::newRow("monthly from 31 May") << QDate(2025, 5, 31) << "Monthly" << QDate(2025, 6, 29);
    QTest::newRow("monthly across the year") << QDate(2025, 12, 15) << "Monthly" << QDate(2026, 1, 14);
    // 29 February 2024 plus 12 months clamps to 28 February 2025, giving 27 February.
    QTest::newRow("annual from 29 Feb") << QDate(2024, 2, 29) << "Annual" << QDate(2025, 2, 27);
    QTest::newRow("annual from 1 Mar") << QDate(2025, 3, 1) << "Annual" << QDate(2026, 2, 28);
    QTest::newRow("annual from 1 Mar into a leap year")
        << QDate(2023, 3, 1) << "Annual" << QDate(2024, 2, 29);
    QTest::newRow("annual from 31 Dec") << QDate(2025, 12, 31) << "Annual" << QDate(2026, 12, 30);
    QTest::newRow("biannual from 1 Mar") << QDate(2025, 3, 1) << "Biannual" << QDate(2025, 8, 31);
    // 31 August 2023 plus six months clamps to 29 February 2024, giving 28 February.
    QTest::newRow("biannual from 31 Aug into a leap February")
        << QDate(2023, 8, 31) << "Biannual" << QDate(2024, 2, 28);
    QTest::newRow("biannual from 31 Mar") << QDate(2025, 3, 31) << "Biannual" << QDate(2025, 9, 29);
}

void TestSiteForms::contractTerms()
{
    QFETCH(QDate, start);
    QFETCH(QString, contractType);
    QFETCH(QDate, end);

    NewSiteWindow page(nullptr, UserEmail, true, false, 0, standIn->token());
    QComboBox* type = combo(&page, "cbSiteContractType");
    QDateEdit* startDate = dateEdit(&page, "dtSiteStartDate");
    QDateEdit* endDate = dateEdit(&page, "dtSiteEndDate");
    QCOMPARE(type->currentText(), QStringLiteral("Annual"));
    // A new page starts as Annual, so the end is the start plus 12 months less a day.
    QCOMPARE(endDate->date(), startDate->date().addMonths(12).addDays(-1));

    // The start first, then the type, and the other way round.
    startDate->setDate(start);
    type->setCurrentText(contractType);
    QCOMPARE(endDate->date(), end);
    QVERIFY(!endDate->isEnabled());

    // Going through Other and an unrelated start shows that the last change, whether to the start
    // or the type, decides the end.
    type->setCurrentText("Other");
    startDate->setDate(QDate(2000, 1, 1));
    type->setCurrentText(contractType);
    startDate->setDate(start);
    QCOMPARE(endDate->date(), end);
    QVERIFY(!endDate->isEnabled());
}

void TestSiteForms::otherContractTypeFreesTheEndDate()
{
    NewSiteWindow page(nullptr, UserEmail, true, false, 0, standIn->token());
    QComboBox* type = combo(&page, "cbSiteContractType");
    QDateEdit* startDate = dateEdit(&page, "dtSiteStartDate");
    QDateEdit* endDate = dateEdit(&page, "dtSiteEndDate");
    // Editable with NoInsert, so typed text never becomes an item of the type box.
    QVERIFY(type->isEditable());
    QCOMPARE(type->insertPolicy(), QComboBox::NoInsert);

    startDate->setDate(QDate(2025, 3, 1));
    type->setCurrentText("Other");
    QVERIFY(endDate->isEnabled());
    endDate->setDate(QDate(2025, 7, 15));
    startDate->setDate(QDate(2025, 4, 1));
    QCOMPARE(endDate->date(), QDate(2025, 7, 15));

    // A typed text that is no contract type changes nothing.
    type->setCurrentText("Quarterly");
    QVERIFY(endDate->isEnabled());
    QCOMPARE(endDate->date(), QDate(2025, 7, 15));

    type->setCurrentText("Annual");
    QVERIFY(!endDate->isEnabled());
    // Annual from the start of 1 April 2025 gives 1 April 2026 less a day, 31 March 2026, and
    // locks the end again.
    QCOMPARE(endDate->date(), QDate(2026, 3, 31));
}

void TestSiteForms::editLoadsTheRecord()
{
    auto page = reservoirEditPage();
    QObject* form = page.get();

    QCOMPARE(edit(form, "edtSiteContactNumber")->text(), QStringLiteral("0118251100"));
    QCOMPARE(edit(form, "edtSiteEmail")->text(), QStringLiteral("reservoir@dorvik.example"));
    QCOMPARE(edit(form, "edtSiteCity")->text(), QStringLiteral("Germiston"));
    QCOMPARE(edit(form, "edtSiteBuildingNumber")->text(), QStringLiteral("Unit 7"));
    QCOMPARE(edit(form, "edtSiteClientNumber")->text(), QStringLiteral("XXXXX-20004"));
    // A province that the box does not list is shown as it is, without becoming an item.
    QCOMPARE(combo(form, "cbSiteProvince")->currentText(), QStringLiteral("Bavaria"));
    QCOMPARE(combo(form, "cbSiteProvince")->count(), 9);
    // The record's time zone, not the box's default.
    QCOMPARE(combo(form, "cbSiteTimeZone")->currentText(), QStringLiteral("-5"));
    QCOMPARE(combo(form, "cbSiteTimeZone")->currentIndex(), 7);
    QCOMPARE(combo(form, "cbSiteParent")->currentText(), QStringLiteral("Dorvik Water Division"));
    QVERIFY(combo(form, "cbSiteParent")->isEnabled());
    QCOMPARE(dateEdit(form, "dtSiteStartDate")->date(), QDate(2024, 5, 1));
    QCOMPARE(dateEdit(form, "dtSiteEndDate")->date(), QDate(2025, 4, 30));
    // Unlike on a new page, the loaded end date stays editable although the type is Annual.
    QVERIFY(dateEdit(form, "dtSiteEndDate")->isEnabled());
    QCOMPARE(combo(form, "cbSiteContractType")->currentText(), QStringLiteral("Annual"));
    QVERIFY(child<QCheckBox>(form, "chbSiteCreateAutoParent")->isHidden());
    QVERIFY(child<QCheckBox>(form, "chbSiteParentLink")->isHidden());

    // The seed's family of the reservoir, built by the stand-in's entity list.
    auto* tree = child<QTreeWidget>(form, "twSiteEntityMapping");
    QCOMPARE(tree->topLevelItemCount(), 1);
    // EntityTree's Name and Kind index the columns; the top-level item reads Top Level and a
    // parent reads Parent.
    QCOMPARE(tree->topLevelItem(0)->text(EntityTree::Name), QStringLiteral("Dorvik Utilities Group"));
    QCOMPARE(tree->topLevelItem(0)->text(EntityTree::Kind), QStringLiteral("Top Level"));
    QCOMPARE(treeItem(form, "3")->text(EntityTree::Kind), QStringLiteral("Parent"));
    QCOMPARE(treeItem(form, "4")->parent(), treeItem(form, "3"));
    QVERIFY(treeItem(form, "4")->isSelected());
    QCOMPARE(tree->selectedItems().size(), 1);
    // Id 8 lies outside the reservoir's family, so the tree leaves it out.
    QVERIFY(!treeItem(form, "8"));

    // Changing the start now moves the end by the shown contract type.
    dateEdit(form, "dtSiteStartDate")->setDate(QDate(2024, 6, 1));
    // 1 June 2024 plus 12 months less a day gives 31 May 2025.
    QCOMPARE(dateEdit(form, "dtSiteEndDate")->date(), QDate(2025, 5, 31));
    QCOMPARE(dialogs->count(), 0);
}

void TestSiteForms::editSendsTheLoadedEntity()
{
    auto page = reservoirEditPage();
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);

    // An empty answer still confirms, and the body then carries the default reason.
    dialogs->answer(QStringLiteral(""));
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(complete.count(), 1);

    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().kind, Kind::TextInput);
    QCOMPARE(dialogs->last().title, QStringLiteral("Dorvik Kumbra"));
    QCOMPARE(dialogs->last().text,
             QStringLiteral("Are you sure you want to update Ridgeview Reservoir organisation?\r\nReason:"));

    const QList<RecordedRequest> edits = server().requestsTo(EditPath);
    QCOMPARE(edits.size(), 1);
    QCOMPARE(edits.first().body, ReservoirEditBody);
    QCOMPARE(edits.first().header("JWT"), standIn->token().toUtf8());
    QCOMPARE(server().requestsTo(CreatePath).size(), 0);
    QCOMPARE(toastTexts(), QStringList{"Site updated successfully."});

    // The detail carries no token.
    const RecordedRequest detail = server().requestsTo(DetailPath).first();
    QVERIFY(!detail.hasHeader("JWT"));
    QVERIFY(detail.hasHeader("ApiKey"));
    // The detail body is just the id, in QJsonDocument's indented form.
    QCOMPARE(detail.body, QByteArray("{\n    \"OrganisationID\": 4\n}\n"));
}

void TestSiteForms::editReason_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("reason");

    // A null QVariant answers as a cancelled dialog, and a null expected reason means nothing is
    // sent. A typed reason is sent as typed, blanks included.
    QTest::newRow("cancelled") << QVariant() << QString();
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << "No reason provided";
    QTest::newRow("typed") << QVariant(QStringLiteral(" Moved office ")) << " Moved office ";
}

void TestSiteForms::editReason()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, reason);

    auto page = reservoirEditPage();
    // The label carries the name as it stands in the field, unsaved changes included.
    edit(page.get(), "edtSiteName")->setText(" Ridgeview Dam");
    dialogs->answer(answer);
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();

    QCOMPARE(dialogs->last().text,
             QStringLiteral("Are you sure you want to update  Ridgeview Dam organisation?\r\nReason:"));
    if (reason.isNull()) {
        // A cancelled reason dialog ends the submit without a request.
        QCOMPARE(requestsOut(page.get()), 0);
        return;
    }
    QTRY_COMPARE(server().requestsTo(EditPath).size(), 1);
    const QJsonObject body = server().requestsTo(EditPath).first().json();
    QCOMPARE(body.value("Reason").toString(), reason);
    // The name is trimmed in the body, although the dialog showed it untrimmed.
    QCOMPARE(body.value("OrganisationObject").toObject().value("Details").toObject().value("Name"),
             QJsonValue("Ridgeview Dam"));
}

void TestSiteForms::failedDetailAfterATreeClickRefusesSubmit()
{
    auto page = reservoirEditPage();
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);

    script(DetailPath, failureReply("Organisation not found"));
    clickEntity(page.get(), "5");
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Organisation not found"));
    // The form still shows the reservoir, but the page now stands for id 5.
    QCOMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Ridgeview Reservoir"));
    QCOMPARE(page->currentOrganisationID(), 5);

    script(DetailPath, detailReply(withName(reservoirDetails(), "Kloof Pump Station", 3, false, false)));
    // Refused before the reason dialog, so no text input is asked for. The refusal itself sends a
    // new detail request for id 5, which takes the reply queued just before.
    page->SubmitOrganisation();
    QCOMPARE(dialogs->last().kind, Kind::Information);
    QCOMPARE(dialogs->last().text,
             QStringLiteral(
                 "The details of the selected entity have not loaded yet. Please try again once they have."));
    QCOMPARE(dialogs->count(Kind::TextInput), 0);
    // The refusal asks for the detail again.
    QTRY_COMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Kloof Pump Station"));
    // Three detail requests: the first load, the failed click and the one the refused Submit sent.
    QCOMPARE(server().requestsTo(DetailPath).size(), 3);
    QCOMPARE(server().requestsTo(DetailPath).last().json().value("OrganisationID"), QJsonValue(5));

    dialogs->answer(QStringLiteral("Renamed"));
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(complete.count(), 1);
    const QJsonObject body = server().requestsTo(EditPath).first().json();
    QCOMPARE(body.value("OrganisationID"), QJsonValue(5));
    QCOMPARE(body.value("OrganisationObject").toObject().value("Details").toObject().value("Name"),
             QJsonValue("Kloof Pump Station"));
}

void TestSiteForms::submitBeforeTheDetailArrivesIsRefused()
{
    // noAnswer keeps the detail request open, so the page never holds a loaded entity.
    script(DetailPath, QByteArray(), 0, true);
    EditOrganisationWindow page(nullptr, UserEmail, true, true, 4, standIn->token());
    QTRY_COMPARE(server().requestsTo(DetailPath).size(), 1);

    page.SubmitOrganisation();
    QCOMPARE(dialogs->count(), 1);
    QCOMPARE(dialogs->last().text,
             QStringLiteral(
                 "The details of the selected entity have not loaded yet. Please try again once they have."));
    // The first request is still out, so no second one.
    QCOMPARE(requestsOut(&page), 1);
    QCOMPARE(server().requestsTo(EditPath).size(), 0);
}

void TestSiteForms::laterClickWinsOverAnEarlierSlowerReply()
{
    auto page = reservoirEditPage();

    // The detail of the first click answers late, that of the second at once.
    script(DetailPath, detailReply(withName(reservoirDetails(), "Kloof Pump Station", 3, false, false)), 300);
    // Both replies are queued before either click, so the click on 5 takes the delayed one and the
    // click on 3 takes the prompt one.
    script(DetailPath, detailReply(withName(reservoirDetails(), "Dorvik Water Division", 1, true, false)));
    clickEntity(page.get(), "5");
    // Waiting for the second detail request ensures that the request for 5 has taken the delayed
    // reply before 3 is clicked.
    QTRY_COMPARE(server().requestsTo(DetailPath).size(), 2);
    clickEntity(page.get(), "3");

    QTRY_COMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Dorvik Water Division"));
    // The worker of the first click has gone, and its reply with it.
    QTRY_COMPARE(page->findChildren<GetOrganisationDetailWorker*>().size(), 1);
    // Three detail requests: the first load and one per click. The late reply for 5 changes
    // neither the form nor the current id.
    QCOMPARE(server().requestsTo(DetailPath).size(), 3);
    QCOMPARE(requestsOut(page.get()), 0);
    QCOMPARE(page->currentOrganisationID(), 3);

    dialogs->answer(QStringLiteral("Check"));
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(server().requestsTo(EditPath).size(), 1);
    const QJsonObject body = server().requestsTo(EditPath).first().json();
    // The edit goes out for id 3, with the parent flags of the reply that won.
    QCOMPARE(body.value("OrganisationID"), QJsonValue(3));
    QCOMPARE(body.value("OrganisationObject").toObject().value("IsParent"), QJsonValue(true));
    QCOMPARE(body.value("OrganisationObject").toObject().value("ParentID"), QJsonValue(1));
}

void TestSiteForms::parentBoxFollowsTheLoadedEntity()
{
    auto page = reservoirEditPage();
    QComboBox* parents = combo(page.get(), "cbSiteParent");

    script(DetailPath, detailReply(withName(reservoirDetails(), "Dorvik Utilities Group", 0, true, true)));
    clickEntity(page.get(), "1");
    QTRY_COMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Dorvik Utilities Group"));
    QVERIFY(!parents->isEnabled());
    // Index -1 with an empty text means no parent row is selected and no typed text is left over.
    QCOMPARE(parents->currentIndex(), -1);
    QCOMPARE(parents->currentText(), QString());

    dialogs->answer(QStringLiteral("Top"));
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(server().requestsTo(EditPath).size(), 1);
    const QJsonObject top = organisationObject(server().requestsTo(EditPath).first());
    QCOMPARE(top.value("ParentID"), QJsonValue(0));
    QCOMPARE(top.value("IsTopLevelParent"), QJsonValue(true));
    QCOMPARE(top.value("IsParent"), QJsonValue(true));
    QCOMPARE(server().requestsTo(EditPath).first().json().value("OrganisationID"), QJsonValue(1));

    script(DetailPath, detailReply(withName(reservoirDetails(), "Meridian Towers", 2, false, false)));
    clickEntity(page.get(), "6");
    QTRY_COMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Meridian Towers"));
    QVERIFY(parents->isEnabled());
    // An entity whose parent is listed enables the box again and shows that parent, id 2.
    QCOMPARE(parents->currentText(), QStringLiteral("Meridian Property Holdings"));
}

void TestSiteForms::parentMissingFromTheListIsKept()
{
    auto page = reservoirEditPage();
    QComboBox* parents = combo(page.get(), "cbSiteParent");
    QCOMPARE(parents->currentText(), QStringLiteral("Dorvik Water Division"));

    script(DetailPath, detailReply(withName(reservoirDetails(), "Kloof Pump Station", 99, false, false)));
    clickEntity(page.get(), "5");
    QTRY_COMPARE(edit(page.get(), "edtSiteName")->text(), QStringLiteral("Kloof Pump Station"));
    // Not the reservoir's parent: nothing.
    QCOMPARE(parents->currentIndex(), -1);
    QCOMPARE(parents->currentText(), QString());

    dialogs->answer(QStringLiteral("Keep"));
    script(EditPath, changeReply(0));
    page->SubmitOrganisation();
    QTRY_COMPARE(server().requestsTo(EditPath).size(), 1);
    // The id from the detail reply is sent even though the box could not show it.
    QCOMPARE(organisationObject(server().requestsTo(EditPath).first()).value("ParentID"), QJsonValue(99));
}

void TestSiteForms::editRefusedKeepsThePage()
{
    auto page = reservoirEditPage();
    QSignalSpy complete(page.get(), &RevisedOrganisationWindow::ActionComplete);
    edit(page.get(), "edtSiteCity")->setText("Boksburg");

    dialogs->answer(QStringLiteral("Move"));
    // Code 9 refuses with its own message, and the edited city stays in the form for another try.
    script(EditPath, changeReply(9));
    page->SubmitOrganisation();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Nothing to be updated."));
    QCOMPARE(complete.count(), 0);
    QCOMPARE(edit(page.get(), "edtSiteCity")->text(), QStringLiteral("Boksburg"));

    // An unknown result code leaves the page waiting, with nothing shown.
    dialogs->answer(QStringLiteral("Move"));
    script(EditPath, changeReply(12));
    page->SubmitOrganisation();
    // Both waits are needed: the request must be recorded and the page must have nothing out
    // before the absence of a dialog or a completion means anything.
    QTRY_COMPARE(server().requestsTo(EditPath).size(), 2);
    QTRY_COMPARE(requestsOut(page.get()), 0);
    QCOMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(complete.count(), 0);

    dialogs->answer(QStringLiteral("Move"));
    script(EditPath, failureReply("Edits are closed"));
    page->SubmitOrganisation();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 2);
    QCOMPARE(dialogs->last().text, QStringLiteral("Edits are closed"));
}

void TestSiteForms::viewShowsTheRecordReadOnly()
{
    script(DetailPath, detailReply(reservoirDetails()));
    SiteViewWindow page(nullptr, UserEmail, 4, standIn->token());
    QTRY_COMPARE(edit(&page, "edtSiteName")->text(), QStringLiteral("Ridgeview Reservoir"));
    QTRY_VERIFY(treeItem(&page, "4"));

    // Every input of the form, combo and date boxes included, is disabled on the view page.
    const char* inputs[] = {"edtSiteName",       "cbSiteParent",        "edtSiteContactNumber",
                            "edtSiteEmail",      "edtSiteWebsite",      "cbSiteCountry",
                            "cbSiteProvince",    "cbSiteTimeZone",      "edtSiteCity",
                            "edtSiteStreetName", "edtSiteStreetNumber", "edtSiteBuildingNumber",
                            "edtSitePostalCode", "edtSiteClientNumber", "edtSiteVatNumber",
                            "dtSiteStartDate",   "dtSiteEndDate"};
    for (const char* input : inputs)
        QVERIFY2(!child<QWidget>(&page, input)->isEnabled(), input);

    QCOMPARE(edit(&page, "edtSiteStreetName")->text(), QStringLiteral("Reservoir Road"));
    QCOMPARE(combo(&page, "cbSiteParent")->currentText(), QStringLiteral("Dorvik Water Division"));
    QCOMPARE(combo(&page, "cbSiteProvince")->currentText(), QStringLiteral("Bavaria"));
    QCOMPARE(combo(&page, "cbSiteTimeZone")->currentText(), QStringLiteral("-5"));
    QCOMPARE(combo(&page, "cbSiteCountry")->currentText(), QStringLiteral("South Africa"));
    QCOMPARE(dateEdit(&page, "dtSiteStartDate")->date(), QDate(2024, 5, 1));
    QCOMPARE(dateEdit(&page, "dtSiteEndDate")->date(), QDate(2025, 4, 30));
    QVERIFY(treeItem(&page, "4")->isSelected());
    QCOMPARE(child<QTreeWidget>(&page, "twSiteEntityMapping")->topLevelItem(0)->text(EntityTree::Kind),
             QStringLiteral("Top Level"));
    QCOMPARE(child<QPushButton>(&page, "btnSiteNotificationReport")->text(),
             QStringLiteral("   Request    "));
    QCOMPARE(dialogs->count(), 0);

    // A top-level parent shows no parent.
    script(DetailPath, detailReply(withName(reservoirDetails(), "Dorvik Utilities Group", 0, true, true)));
    emit child<QTreeWidget>(&page, "twSiteEntityMapping")->itemClicked(treeItem(&page, "1"), 0);
    QTRY_COMPARE(edit(&page, "edtSiteName")->text(), QStringLiteral("Dorvik Utilities Group"));
    QCOMPARE(combo(&page, "cbSiteParent")->currentIndex(), -1);
    // The tree is built once.
    QCOMPARE(server().requestsTo(EntitiesPath).size(), 1);
}

void TestSiteForms::viewReportFollowsTheClickedEntity()
{
    script(DetailPath, detailReply(reservoirDetails()));
    SiteViewWindow page(nullptr, UserEmail, 4, standIn->token());
    // Waits for the tree, which comes from the entity list, so item 5 can be clicked.
    QTRY_VERIFY(treeItem(&page, "5"));

    script(DetailPath, detailReply(withName(reservoirDetails(), "Kloof Pump Station", 3, false, false)));
    emit child<QTreeWidget>(&page, "twSiteEntityMapping")->itemClicked(treeItem(&page, "5"), 0);
    QTRY_COMPARE(edit(&page, "edtSiteName")->text(), QStringLiteral("Kloof Pump Station"));
    QCOMPARE(server().requestsTo(DetailPath).last().json().value("OrganisationID"), QJsonValue(5));

    script(ReportPath, R"({"Status":true,"Message":"Success","Info":"The report will be e-mailed to you."})");
    child<QPushButton>(&page, "btnSiteNotificationReport")->click();
    QTRY_COMPARE(toastTexts(), QStringList{"The report will be e-mailed to you."});
    const RecordedRequest report = server().requestsTo(ReportPath).first();
    // Sent for the clicked id 5, not for the id the page opened with, together with the user's
    // email.
    QCOMPARE(report.body,
             QByteArray("{\n    \"OrganisationID\": 5,\n    \"UserEmail\": \"admin@dorvik.example\"\n}\n"));
    QVERIFY(!report.hasHeader("JWT"));

    script(ReportPath, failureReply("No notifications set up"));
    child<QPushButton>(&page, "btnSiteNotificationReport")->click();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("No notifications set up"));

    // A bare HTTP 500 with no body gives a status message rather than a server message.
    server().scriptNextReply(ReportPath, ScriptedReply{500, QByteArray(), 0, false});
    child<QPushButton>(&page, "btnSiteNotificationReport")->click();
    QTRY_COMPARE(dialogs->count(Kind::Critical), 2);
    QCOMPARE(dialogs->last().text, QStringLiteral("Status: Internal server error."));
}

void TestSiteForms::viewWithFailedParentListAsksNothingMore()
{
    // The parent list comes first. When it fails, the page shows the message with a CRLF added and
    // asks for neither the detail nor the entity list.
    script(ParentsPath, failureReply("Parents are resting"));
    SiteViewWindow page(nullptr, UserEmail, 4, standIn->token());
    QTRY_COMPARE(dialogs->count(Kind::Critical), 1);
    QCOMPARE(dialogs->last().text, QStringLiteral("Parents are resting\r\n"));
    QCOMPARE(requestsOut(&page), 0);
    QCOMPARE(server().requestsTo(DetailPath).size(), 0);
    QCOMPARE(server().requestsTo(EntitiesPath).size(), 0);
    QCOMPARE(edit(&page, "edtSiteName")->text(), QString());
}

QTEST_MAIN(TestSiteForms)
#include "tst_siteforms.moc"
